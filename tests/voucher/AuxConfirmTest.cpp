// Confirmation of the auxiliary-item dialog: each check with its message and
// box, and the write-back of items, quantities and amounts.
#include "VoucherFixture.h"
#include "voucher/AuxConfirm.h"

namespace {

class AuxConfirmTest : public VoucherTest {
 protected:
  // Every box shown and empty except those the case fills.
  static AuxFields Shown() {
    AuxFields f;
    // A box made with Of counts as shown even when its text is empty, whereas a default AuxField
    // stands for a box that is not shown. The cases below depend on that difference.
    for (AuxField& x : f) x = AuxField::Of(QString());
    return f;
  }
  VoucherAccount Km(const QString& code) { return env_->chart.value(code); }
};

TEST_F(AuxConfirmTest, EachCheckStopsWithItsMessage) {
  struct Case {
    const char* name;
    int index;
    const char* text;
    const char* message;
    // The person box is hidden where it would get in the way of a department check. With person
    // 001 present, an empty department is filled in from that person, as the write-back test
    // shows, and 部门不能为空! would never appear.
    bool personShown;
  };
  const Case cases[] = {
      {"quantity", 0, "abc", "数量必须为数值", true},
      {"price text", 1, "x", "单价必须为数值", true},
      {"negative price", 1, "-1", "单价必须大于0", true},
      {"department", 2, "99", "输入的部门不合法!", true},
      {"empty department", 2, "", "部门不能为空!", false},
      {"parent department", 2, "01", "不是末级部门", false},
      {"person not in department", 3, "999", "该人不属于此部门!", true},
      {"empty person", 3, "", "姓名不能为空!", true},
      {"project", 4, "ZZ", "项目不合法", true},
      {"stopped customer", 5, "C02", "制单日期应小于客户停用日期", true},
      {"unknown supplier", 6, "V99", "输入的供应商不合法!", true},
      {"settle not last", 8, "2", "结算方式非末级!", true},
      {"settle unknown", 8, "9", "输入的结算方式号不对!", true},
      {"bad bill date", 10, "2026.02.30", "非法日期！", true},
      {"later bill date", 10, "2026.03.11", "发生日期不能大于制单日期!", true},
      {"long text item", 11, "ABCDE", "字符型自由项超过设置长度[4]", true},
      {"bad date item", 14, "2026.13.01", "日期型自由项日期值不合法", true},
      {"integer item range", 15, "2147483648", "整型自由项数值范围必须在[-2147483648,2147483647]", true},
      {"integer item text", 15, "x", "整型自由项必须为数值", true},
  };
  for (const Case& c : cases) {
    // The boxes start from valid codes and then one is overwritten by the case, so a message can
    // be traced to c.index. The case text goes in last, after the person box may have been hidden.
    AuxFields f = Shown();
    f[2].text = QStringLiteral("0101");
    f[3].text = QStringLiteral("001");
    f[4].text = QStringLiteral("P1");
    f[5].text = QStringLiteral("C01");
    f[6].text = QStringLiteral("V01");
    if (!c.personShown) f[3] = AuxField();
    f[c.index].text = QString::fromUtf8(c.text);
    VoucherEntry e = Entry(QStringLiteral("5501"), Yuan(10), Money());
    // The copy is taken before Confirm so that the department can be compared after the refusal.
    // Boxes ahead of the failing one have already passed by then, and their values must not have
    // reached the entry.
    const VoucherEntry before = e;
    AuxConfirm ac(*env_, msg_, task_);
    EXPECT_FALSE(ac.Confirm(f, Km(QStringLiteral("5501")), QStringLiteral("2026.03.10"), e)) << c.name;
    EXPECT_EQ(msg_.Last(), QString::fromUtf8(c.message)) << c.name;
    // FailedIndex uses the same numbering as AuxFields, which lets a caller go back to the box at
    // fault.
    EXPECT_EQ(ac.FailedIndex(), c.index) << c.name;
    EXPECT_EQ(e.cdept_id, before.cdept_id) << c.name;  // nothing written
  }
  AuxFields big = Shown();
  // Quantity and price each pass as numbers; it is their product, 10000000000000 × 1, that goes
  // past the range of an amount.
  big[0].text = QStringLiteral("10000000000000");
  big[1].text = QStringLiteral("1");
  big[3] = big[2] = big[4] = AuxField();
  VoucherEntry e = Entry(QStringLiteral("5501"), Yuan(10), Money());
  AuxConfirm ac(*env_, msg_, task_);
  EXPECT_FALSE(ac.Confirm(big, Km(QStringLiteral("1001")), QStringLiteral("2026.03.10"), e));
  EXPECT_EQ(msg_.Last(), QStringLiteral("数量乘单价的结果超范围!"));
}

TEST_F(AuxConfirmTest, WriteBackOfItemsAndFillingTheDepartmentFromThePerson) {
  AuxFields f = Shown();
  // The department box f[2] stays empty on purpose. Person 001 belongs to 0101, and that code has
  // to appear in cdept_id.
  f[3].text = QStringLiteral("001");
  f[5] = AuxField();  // not kept: the entry's customer goes
  f[6] = AuxField();
  f[8].text = QStringLiteral("1");
  // The date is typed with slashes and a one-digit month, yet it is read as the voucher's own day.
  // An equal date passes, as the check refuses just later ones.
  f[10].text = QStringLiteral("2026/3/10");
  // This is the lowest value the integer item accepts. Box 15 is written back to cDefine[4].
  f[15].text = QStringLiteral("-2147483648");
  // A locked box is neither checked for emptiness nor written back, so the entry keeps P9. Compare
  // f[5] above, whose box is not shown and whose code is cleared.
  f[4] = AuxField::Locked();
  VoucherEntry e = Entry(QStringLiteral("1221"), Yuan(10), Money());
  e.ccus_id = QStringLiteral("C01");
  e.citem_id = QStringLiteral("P9");
  AuxConfirm ac(*env_, msg_, task_);
  ASSERT_TRUE(ac.Confirm(f, Km(QStringLiteral("1221")), QStringLiteral("2026.03.10"), e))
      << msg_.Last().toStdString();
  EXPECT_EQ(e.cdept_id, QStringLiteral("0101"));
  EXPECT_EQ(e.cperson_id, QStringLiteral("001"));
  EXPECT_EQ(e.ccus_id, QString());
  EXPECT_EQ(e.citem_id, QStringLiteral("P9"));  // read-only stays
  EXPECT_EQ(e.csettle, QStringLiteral("1"));
  EXPECT_EQ(e.dt_date, QDate(2026, 3, 10));
  // The value is written as a subtraction because 2147483648 does not fit an int, so -2147483648
  // would be a wider type negated.
  EXPECT_EQ(e.cDefine[4].toInt(), -2147483647 - 1);
}

// The entry starts with debit md and credit mc, and whichever of quantity, price and amount is
// lacking is worked out from the other two. The quantity goes to the side that carries the amount.
TEST_F(AuxConfirmTest, QuantityAndPriceMakeTheAmount) {
  struct Case {
    const char* q;
    const char* p;
    double md, mc;
    double nd, nc;
    double newMd, newMc;
    const char* price;
  };
  // Traced: 2 × 12.5 puts 25 on the debit side; a credit of 90 over 3 gives the price 30.00; a
  // debit of 100 at price 20 gives the quantity 5. A price of 0 drops both quantity and price and
  // leaves the 100 alone. 3 × 2.335 = 7.005 becomes 7.01.
  const Case cases[] = {
      {"2", "12.5", 0, 0, 2, 0, 25, 0, "12.5"}, {"3", "", 0, 90, 0, 3, 0, 90, "30.00"},
      {"", "20", 100, 0, 5, 0, 100, 0, "20"},   {"5", "0", 100, 0, 0, 0, 100, 0, ""},
      {"", "", 100, 0, 0, 0, 100, 0, ""},
      // Half a fen rounds up, as typed; in binary these products fall short.
      {"3", "2.335", 0, 0, 3, 0, 7.01, 0, "2.335"},    {"1", "0.145", 0, 0, 1, 0, 0.15, 0, "0.145"},
  };
  for (const Case& c : cases) {
    // Boxes 0 and 1 are the ones shown; the rest stay default and so ask for nothing.
    AuxFields f;
    f[0] = AuxField::Of(QString::fromLatin1(c.q));
    f[1] = AuxField::Of(QString::fromLatin1(c.p));
    env_->options.OthCtlSubj = true;  // customers and suppliers not required
    VoucherEntry e = Entry(QStringLiteral("1001"), Yuan(c.md), Yuan(c.mc));
    AuxConfirm ac(*env_, msg_, task_);
    ASSERT_TRUE(ac.Confirm(f, Km(QStringLiteral("1001")), QStringLiteral("2026.03.10"), e))
        << c.q << "/" << c.p;
    EXPECT_EQ(e.nd_s, c.nd) << c.q << "/" << c.p;
    EXPECT_EQ(e.nc_s, c.nc) << c.q << "/" << c.p;
    EXPECT_EQ(e.md, Yuan(c.newMd)) << c.q << "/" << c.p;
    EXPECT_EQ(e.mc, Yuan(c.newMc)) << c.q << "/" << c.p;
    // A typed price comes back as typed, "12.5", while one worked out from the amount has two
    // decimals, "30.00".
    EXPECT_EQ(ac.PriceText(), QString::fromLatin1(c.price)) << c.q << "/" << c.p;
  }
}

}  // namespace
