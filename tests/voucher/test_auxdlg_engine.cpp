// The auxiliary-item dialog's engine: which boxes an account shows and locks,
// what a new or reopened entry opens with, and the foreign-currency
// confirmation with its error-limit question and overflow refusal.
#include "VoucherFixture.h"
#include "voucher/AuxInput.h"

namespace {

class AuxInputTest : public VoucherTest {
 protected:
  // value() returns a copy, so a test may change a.km without touching the chart in env_.
  AuxAccount Account(const QString& code) {
    AuxAccount a;
    a.km = env_->chart.value(code);
    return a;
  }
  static QList<int> Indexes(const AuxFlags& f) {
    QList<int> out;
    for (int i = 0; i < 21; ++i)
      if (f[i]) out << i;
    return out;
  }
  // A foreign-currency account with a unit: quantity and price only.
  AuxAccount Foreign() {
    AuxAccount a = Account(QStringLiteral("6001"));
    a.Measure = QStringLiteral("吨");
    a.CurrencyName = QStringLiteral("美元");
    return a;
  }
  static AuxFields QuantityPrice(const QString& q, const QString& p) {
    AuxFields f;
    f[0] = AuxField::Of(q);
    f[1] = AuxField::Of(p);
    return f;
  }
  // With this rule the question prints the rate to four decimals (6.5000), a difference of 0.30
  // passes and one of 30.00 asks.
  BillCells::ExchRule usd{QStringLiteral("美元"), true, 4, 0.5};
};

TEST_F(AuxInputTest, ShownBoxesFollowWhatTheAccountKeeps) {
  struct Case {
    const char* code;
    bool unit;
    QList<int> shown;
  };
  // 6001 is listed twice to show that the unit alone opens quantity and price (0, 1). A person
  // account brings the department box 2 with it.
  const Case cases[] = {
      {"1122", false, {5, 7, 9, 10}},  // customers
      {"2202", false, {6, 7, 9, 10}},  // suppliers
      {"1002", false, {8, 9, 10}},     // bank book
      {"5501", false, {2}},            // departments
      {"1221", false, {2, 3, 9, 10}},  // persons
      {"1604", false, {4}},            // projects
      {"6001", true, {0, 1}},          // unit of measure only
      {"6001", false, {}},             // nothing kept
  };
  for (const Case& c : cases) {
    AuxAccount a = Account(QString::fromUtf8(c.code));
    if (c.unit) a.Measure = QStringLiteral("吨");
    EXPECT_EQ(Indexes(AuxInput::ShownBoxes(a)), c.shown) << c.code;
  }
  AuxAccount defines = Account(QStringLiteral("6001"));
  // Index n of UseDefine belongs to box 11 + n: 0 gives box 11, 9 gives box 20.
  defines.UseDefine[0] = defines.UseDefine[9] = true;
  EXPECT_EQ(Indexes(AuxInput::ShownBoxes(defines)), (QList<int>{11, 20}));
}

TEST_F(AuxInputTest, ReceivableAccountLocksTheCustomerBlockButABankBookKeepsNumberAndDate) {
  AuxInput input(*env_, msg_, task_);
  AuxAccount a = Account(QStringLiteral("1122"));
  a.km.CtrlSys = QStringLiteral("AR");
  const VoucherEntry e = Entry(QStringLiteral("1122"), Yuan(10), Money());
  EXPECT_EQ(Indexes(input.ReadOnlyBoxes(a, e)), (QList<int>{5, 7, 9, 10}));
  a.km.IsBankBook = true;
  EXPECT_EQ(Indexes(input.ReadOnlyBoxes(a, e)), (QList<int>{5, 7}));
  // input was built before this change and still answers by it, so the options are read at call
  // time. IsBankBook goes back to false so that the empty list comes from the option alone.
  env_->options.OthCtlSubj = true;
  a.km.IsBankBook = false;
  EXPECT_EQ(Indexes(input.ReadOnlyBoxes(a, e)), QList<int>{});
}

TEST_F(AuxInputTest, OutsideVoucherLocksByTheEntrysEditRights) {
  // In this state an entry without edit rights has all its shown boxes locked, quantity and price
  // included. Both rights are granted together below, so the test does not tell which one frees
  // which box.
  task_.PzState = PzMode::OutsideFill;
  AuxInput input(*env_, msg_, task_);
  AuxAccount a = Account(QStringLiteral("1221"));
  a.Measure = QStringLiteral("件");
  VoucherEntry e = Entry(QStringLiteral("1221"), Yuan(10), Money());
  EXPECT_EQ(Indexes(input.ReadOnlyBoxes(a, e)), (QList<int>{0, 1, 2, 3, 9, 10}));
  e.bPCSedit = e.bvalueedit = true;
  EXPECT_EQ(Indexes(input.ReadOnlyBoxes(a, e)), QList<int>{});
}

TEST_F(AuxInputTest, NewEntryStartsFromTheEntryAboveAndAReopenedOneFromItsOwn) {
  AuxInput input(*env_, msg_, task_);
  const AuxAccount a = Account(QStringLiteral("1122"));
  VoucherEntry above = Entry(QStringLiteral("1122"), Yuan(10), Money());
  above.ccus_id = QStringLiteral("C01");
  above.dt_date = QDate(2026, 3, 2);
  VoucherEntry mine = Entry(QStringLiteral("1122"), Money(), Yuan(10));
  mine.ccus_id = QStringLiteral("C02");
  mine.dt_date = QDate(2026, 3, 5);
  mine.cn_id = QStringLiteral("N7");
  const QDate billDate(2026, 3, 10);

  // mine and above differ in customer and date, so the texts show which one was read: false takes
  // the entry above, true the entry's own values.
  AuxTexts t = input.LoadTexts(a, mine, false, &above, billDate);
  EXPECT_EQ(t[5], QStringLiteral("C01"));
  EXPECT_EQ(t[10], QStringLiteral("2026.03.02"));
  t = input.LoadTexts(a, mine, true, &above, billDate);
  EXPECT_EQ(t[5], QStringLiteral("C02"));
  EXPECT_EQ(t[10], QStringLiteral("2026.03.05"));
  EXPECT_EQ(t[9], QStringLiteral("N7"));
  // Line 0 of a new entry: the voucher's date.
  t = input.LoadTexts(a, VoucherEntry{}, false, nullptr, billDate);
  EXPECT_EQ(t[5], QString());
  EXPECT_EQ(t[10], QStringLiteral("2026.03.10"));
}

TEST_F(AuxInputTest, NewForeignEntryTakesForeignAndHomeAmountsFromQuantityTimesPrice) {
  AuxInput input(*env_, msg_, task_);
  VoucherEntry e = Entry(QStringLiteral("6001"), Money(), Money());
  e.nfrat = 6.5;
  AuxFields f = QuantityPrice(QStringLiteral("3"), QStringLiteral("10"));
  // 3 * 10 = 30 foreign, 30 * 6.5 = 195 home. For a new entry the home amount is worked out from
  // the foreign one, so there is no difference to ask about.
  ASSERT_TRUE(input.Confirm(f, Foreign(), usd, QStringLiteral("2026.03.10"), true, e));
  EXPECT_EQ(e.nd_s, 3);
  EXPECT_EQ(e.md_f, Yuan(30));
  EXPECT_EQ(e.md, Yuan(195));
  EXPECT_TRUE(msg_.asked.isEmpty());
}

TEST_F(AuxInputTest, ChangedForeignEntryBeyondTheErrorLimitAsksAndNoKeepsTheEntry) {
  VoucherEntry e = Entry(QStringLiteral("6001"), Yuan(100), Money());
  e.nfrat = 6.5;
  e.md_f = Yuan(15);
  const VoucherEntry before = e;
  msg_.answer = false;
  AuxInput input(*env_, msg_, task_);
  AuxFields f = QuantityPrice(QStringLiteral("2"), QStringLiteral("10"));
  // 2 * 10 * 6.5 = 130 against a home amount of 100 leaves 30. The home amount of an existing
  // entry is compared, not replaced, and the answer No returns false with the price box (1) as the
  // failed one.
  EXPECT_FALSE(input.Confirm(f, Foreign(), usd, QStringLiteral("2026.03.10"), false, e));
  EXPECT_EQ(input.FailedIndex(), 1);
  ASSERT_EQ(msg_.asked.size(), 1);
  EXPECT_EQ(msg_.asked[0], QStringLiteral("[金额 - 外币*汇率]超出误差, 是否确认?\n[100.00 - 20.00*6.5000]\n\n"
                                          "(注：确认后可在需调整误差处按<F11>进行反算)"));
  EXPECT_EQ(e.md_f, before.md_f);
  EXPECT_EQ(e.nd_s, before.nd_s);

  // Yes changes the foreign amount and the quantity; the home amount stays.
  msg_.answer = true;
  f = QuantityPrice(QStringLiteral("2"), QStringLiteral("10"));
  ASSERT_TRUE(input.Confirm(f, Foreign(), usd, QStringLiteral("2026.03.10"), false, e));
  EXPECT_EQ(e.md_f, Yuan(20));
  EXPECT_EQ(e.nd_s, 2);
  EXPECT_EQ(e.md, Yuan(100));
}

TEST_F(AuxInputTest, ChangedForeignEntryWithinTheLimitAsksNothing) {
  VoucherEntry e = Entry(QStringLiteral("6001"), Yuan(130.3), Money());
  e.nfrat = 6.5;
  AuxInput input(*env_, msg_, task_);
  AuxFields f = QuantityPrice(QStringLiteral("2"), QStringLiteral("10"));
  // 20 * 6.5 = 130.00 against 130.30 is off by 0.30. The home amount stays 130.30; it is not
  // overwritten with the product.
  ASSERT_TRUE(input.Confirm(f, Foreign(), usd, QStringLiteral("2026.03.10"), false, e));
  EXPECT_TRUE(msg_.asked.isEmpty());
  EXPECT_EQ(e.md_f, Yuan(20));
  EXPECT_EQ(e.md, Yuan(130.3));
}

TEST_F(AuxInputTest, ConversionOverflowRefusesWithNothingWritten) {
  VoucherEntry e = Entry(QStringLiteral("6001"), Money(), Money());
  e.nfrat = 1e9;
  const VoucherEntry before = e;
  AuxInput input(*env_, msg_, task_);
  AuxFields f = QuantityPrice(QStringLiteral("1000000"), QStringLiteral("1000"));
  // 1000000 * 1000 = 1e9 foreign, times the rate 1e9 makes 1e18 home, which is refused. The
  // quantity has to stay unwritten as well, so that the entry is not left half changed.
  EXPECT_FALSE(input.Confirm(f, Foreign(), usd, QStringLiteral("2026.03.10"), true, e));
  EXPECT_EQ(msg_.Last(), QStringLiteral("数据溢出，请重输"));
  EXPECT_EQ(input.FailedIndex(), 1);
  EXPECT_EQ(e.md, before.md);
  EXPECT_EQ(e.nd_s, before.nd_s);
}

// The list of a user-defined item's values narrows to those holding the
// typed text as it is, on both engines: its '_' and '%' are no wildcards and
// its letters keep their case (the file engine's LIKE ignores case where the
// server's does not). Nothing held gives the whole list.
class AuxDefineValuesTest : public VoucherEngineTest {
 protected:
  void SetUp() override {
    VoucherEngineTest::SetUp();
    // A skip in the base SetUp() ends only that function, so without this return the inserts would
    // still run for the skipped engine.
    if (IsSkipped()) return;
    conn_.Execute(QStringLiteral(
        "INSERT INTO UserDef (cItem, cItemName, cType, cID) VALUES ('cDefine1', '地区', '文本', 'D1')"));
    for (const char* v : {"北京_A", "北京1A", "ab%c", "abxc", "Ab", "ab", "上海"})
      conn_.Execute(QStringLiteral("INSERT INTO UserDefine (cID, cValue) VALUES ('D1', ?)"),
                    {QString::fromUtf8(v)});
    // The same text under another cID: if it leaked in, the lists below would hold a second ab.
    conn_.Execute(QStringLiteral("INSERT INTO UserDefine (cID, cValue) VALUES ('D2', 'ab')"));
  }
};

TEST_P(AuxDefineValuesTest, TheTypedTextNarrowsTheListAsItIs) {
  // As wildcards '_' and '%' would find more: _A would also take 北京1A, and b% also abxc. Ab and ab
  // give the same four values and _a finds 北京_A, so letters match in either case. Outer blanks are
  // cut off, and zz, which no value holds, gives all seven.
  const struct {
    const char* typed;
    const char* values;  // sorted
  } cases[] = {
      {"_A", "北京_A"},
      {"%", "ab%c"},
      {"b%", "ab%c"},
      {"Ab", "Ab,ab,ab%c,abxc"},
      {"ab", "Ab,ab,ab%c,abxc"},
      {"_a", "北京_A"},
      {"A", "Ab,ab,ab%c,abxc,北京1A,北京_A"},
      {" 上海 ", "上海"},
      {"zz", "Ab,ab,ab%c,abxc,上海,北京1A,北京_A"},
      {"", "Ab,ab,ab%c,abxc,上海,北京1A,北京_A"},
  };
  const AuxInput input(*env_, msg_, task_);
  for (const auto& c : cases) {
    QStringList got = input.DefineValues(1, QString::fromUtf8(c.typed));
    // The order of the result is not part of this check. Sorting by code unit puts Ab before ab
    // and the Chinese values last.
    got.sort();
    EXPECT_EQ(got.join(QLatin1Char(',')).toStdString(), c.values) << c.typed;
  }
}
INSTANTIATE_TEST_SUITE_P(Engines, AuxDefineValuesTest, kTestEngines, TestEngineName);

}  // namespace
