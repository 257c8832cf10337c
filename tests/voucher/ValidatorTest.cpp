// Voucher validation: one voucher per rule, each with the message it gets.
#include <functional>

#include "VoucherFixture.h"
#include "voucher/VoucherValidator.h"

namespace {

// Runs the voucher validator against the fixture's in-memory ledger and compares the result with
// the expected message. Tests start from a voucher the validator accepts, or a small one built for
// the purpose, then alter the voucher, the environment or the task and check again. Check covers
// the plain PzValid call; tests of the save mark, CPPzValid and CyPzValid build their own
// validator over the same env_, msg_ and task_. Settings in those three have to be in place before
// the check runs.
class ValidatorTest : public VoucherTest {
 protected:
  // Balanced cash sale: 1001 debit 100, 6001 credit 100.
  Voucher Sale() {
    Voucher v = NewVoucher();
    // Cases address these by index: entries[0] is the debit line, entries[1] the credit line.
    // Messages count from 1, so a fault put into entries[1] is expected as 第 2 条分录.
    v.entries = {Entry(QStringLiteral("1001"), Yuan(100), Money()),
                 Entry(QStringLiteral("6001"), Money(), Yuan(100))};
    return v;
  }
  // Takes the voucher by value, so a test can go on changing its own copy between calls. The
  // message is looked at only on refusal; an accepted voucher gives "ok".
  QString Check(Voucher v) {
    // Without this, a refusal that shows nothing would return the text of an earlier call instead
    // of an empty string.
    msg_.shown.clear();
    // Built anew on each call because the table test replaces env_ for every case, which destroys
    // the previous environment.
    VoucherValidator val(*env_, msg_, task_);
    const bool ok = val.PzValid(v);
    return ok ? QStringLiteral("ok") : msg_.Last();
  }
};

TEST_F(ValidatorTest, EachBrokenRuleGetsItsMessage) {
  struct Case {
    const char* name;
    // Gets the environment as well as the voucher, since some rules depend on ledger options,
    // closed months or settled items.
    std::function<void(Voucher&, FakeEnv&)> breakIt;
    const char* message;
  };
  const Case cases[] = {
      {"balanced", [](Voucher&, FakeEnv&) {}, "ok"},
      {"unbalanced", [](Voucher& v, FakeEnv&) { v.entries[1].mc = Yuan(99); }, "此凭证借贷不平衡"},
      {"bad type", [](Voucher& v, FakeEnv&) { v.head.csign = QStringLiteral("X"); }, "凭证类别不合法"},
      {"no date", [](Voucher& v, FakeEnv&) { v.head.dbill_date = QStringLiteral("2026.02.30"); },
       "不是合法的公历日期"},
      {"before start", [](Voucher& v, FakeEnv&) { v.head.dbill_date = QStringLiteral("2025.12.31"); },
       "日期不能超前建账日期"},
      {"closed month", [](Voucher&, FakeEnv& e) { e.closed.insert(2); },
       "制单日期所在月份已经结账，请重新输入日期"},
      {"empty digest", [](Voucher& v, FakeEnv&) { v.entries[1].cdigest.clear(); },
       "第 2 条分录: 摘要不能为空"},
      {"both sides",
       [](Voucher& v, FakeEnv&) {
         // Both lines get 100 on both sides, so the totals stay equal at 200 and the balance rule
         // cannot answer first.
         v.entries[0].mc = Yuan(100);
         v.entries[1].md = Yuan(100);
       },
       "第 1 条分录: 借方金额和贷方金额不能同时不为0"},
      {"unknown account", [](Voucher& v, FakeEnv&) { v.entries[1].ccode = QStringLiteral("9999"); },
       "第 2 条分录: 科目为空或不是合法科目,请输入科目"},
      {"sealed", [](Voucher& v, FakeEnv&) { v.entries[1].ccode = QStringLiteral("1701"); },
       "第 2 条分录: 不能使用已封存科目"},
      {"not last level", [](Voucher& v, FakeEnv&) { v.entries[1].ccode = QStringLiteral("1601"); },
       "第 2 条分录: 不是末级科目"},
      {"controlled", [](Voucher& v, FakeEnv&) { v.entries[1].ccode = QStringLiteral("1405"); },
       "第 2 条分录: 总账系统不能使用其他系统的受控科目"},
      {"no right", [](Voucher&, FakeEnv& e) { e.options.VouchCode = true; },
       "第 1 条分录: 没有使用此科目进行制单的权限"},
      {"cashier from bill", [](Voucher&, FakeEnv& e) { e.options.CashierFromBill = true; },
       "第 1 条分录: 出纳凭证只能从收付款单生成"},
      {"settle not last", [](Voucher& v, FakeEnv&) { v.entries[0].csettle = QStringLiteral("2"); },
       "第 1 条分录: 结算方式非末级"},
      {"settle unknown", [](Voucher& v, FakeEnv&) { v.entries[0].csettle = QStringLiteral("9"); },
       "第 1 条分录: 结算方式不合法"},
      {"no department", [](Voucher& v, FakeEnv&) { v.entries[0].ccode = QStringLiteral("5501"); },
       "第 1 条分录: 部门核算或个人往来科目的部门不能为空"},
      {"parent department",
       [](Voucher& v, FakeEnv&) {
         v.entries[0].ccode = QStringLiteral("5501");
         // 01 is a known department but also listed as a parent, so it is found and then refused
         // for its level.
         v.entries[0].cdept_id = QStringLiteral("01");
       },
       "第 1 条分录: 不是末级部门"},
      {"no person",
       [](Voucher& v, FakeEnv&) {
         v.entries[0].ccode = QStringLiteral("1221");
         // The department rule covers personal accounts too, so one is filled in here to let the
         // check reach the missing name.
         v.entries[0].cdept_id = QStringLiteral("01");
       },
       "第 1 条分录: 个人往来科目的姓名不能为空"},
      {"no item", [](Voucher& v, FakeEnv&) { v.entries[0].ccode = QStringLiteral("1604"); },
       "第 1 条分录: 项目核算科目的项目不能为空"},
      {"settled item",
       [](Voucher& v, FakeEnv& e) {
         v.entries[0].ccode = QStringLiteral("1604");
         v.entries[0].citem_id = QStringLiteral("P2");
         // P2 is a known item and becomes settled only in this case's copy of the environment.
         e.settledItems.insert(QStringLiteral("P2"));
       },
       "第 1 条分录: 项目已结算"},
      {"customer required",
       [](Voucher& v, FakeEnv& e) {
         v.entries[0].ccode = QStringLiteral("1122");
         // The option is set together with an entry that names no customer; later customer cases
         // run with the fixture's options again.
         e.options.CtlStlCust = true;
       },
       "第 1 条分录: 客户往来科目的客户不能为空"},
      {"customer stopped that day",
       [](Voucher& v, FakeEnv&) {
         v.entries[0].ccode = QStringLiteral("1122");
         // C02 stops on 2026-03-10, the very date of the voucher. The date must be earlier than
         // the stop date, so the same day is already refused.
         v.entries[0].ccus_id = QStringLiteral("C02");
       },
       "第 1 条分录: 制单日期应小于客户停用日期"},
      {"customer without stop date",
       [](Voucher& v, FakeEnv&) {
         v.entries[0].ccode = QStringLiteral("1122");
         // C01 is stored with a NULL stop date, which must not count as stopped.
         v.entries[0].ccus_id = QStringLiteral("C01");
       },
       "ok"},
      {"unknown supplier",
       [](Voucher& v, FakeEnv&) {
         v.entries[1].ccode = QStringLiteral("2202");
         v.entries[1].csup_id = QStringLiteral("V99");
       },
       "第 2 条分录: 供应商不合法"},
      {"type needs debit cash",
       [](Voucher& v, FakeEnv&) {
         v.head.csign = QStringLiteral("收");
         v.entries[0].ccode = QStringLiteral("5501");
         // 0101 is a last-level department, so 5501 passes its own rule and only the missing cash
         // account on the debit side is left to report.
         v.entries[0].cdept_id = QStringLiteral("0101");
       },
       "不满足借方必有条件"},
      {"type satisfied", [](Voucher& v, FakeEnv&) { v.head.csign = QStringLiteral("收"); }, "ok"},
      // An entry without amounts is dropped when the voucher is stored, so it
      // cannot stand for the account the type requires.
      {"type's required account only on an empty entry",
       [](Voucher& v, FakeEnv& e) {
         // Replaces the fixture's 收 for this case: the last number goes from 1 to 4, and the
         // expected message changes from the debit side to the whole voucher.
         e.types.insert(QStringLiteral("收"), VoucherType{QStringLiteral("收款凭证"), 2, 4});
         v.head.csign = QStringLiteral("收");
         v.entries[0].ccode = QStringLiteral("5501");
         v.entries[0].cdept_id = QStringLiteral("0101");
         v.entries << Entry(QStringLiteral("1001"), Money(), Money());
       },
       "不满足凭证必有条件"},
      {"no amounts",
       [](Voucher& v, FakeEnv&) {
         // With both amounts gone the voucher is refused without any message, hence the empty
         // expected text.
         v.entries[0].md = Money();
         v.entries[1].mc = Money();
       },
       ""},
  };
  // The copies share one database connection, so only the in-memory settings are restored between
  // cases; rows a case wrote would stay.
  const FakeEnv base = *env_;
  for (const Case& c : cases) {
    // A fresh copy keeps changes from leaking into later cases. For example, "closed month"
    // inserts 2, the zero-based index of March, which would otherwise refuse every later voucher
    // dated 2026.03.10.
    env_ = std::make_unique<FakeEnv>(base);
    Voucher v = Sale();
    c.breakIt(v, *env_);
    EXPECT_EQ(Check(v), QString::fromUtf8(c.message)) << c.name;
  }
}

TEST_F(ValidatorTest, DifferenceBelowOneCentPassesOneCentDoesNot) {
  Voucher v = Sale();
  // Built from whole units so that the amount is exact: 99 units short of the 100 debit is still
  // under the cent at which a difference counts.
  v.entries[1].mc = Money::FromUnits(100 * Money::kScale - 99);  // 0.0099 short
  EXPECT_EQ(Check(v), QStringLiteral("ok"));
  v.entries[1].mc = Money::FromUnits(100 * Money::kScale - 100);  // 0.01 short
  EXPECT_EQ(Check(v), QStringLiteral("此凭证借贷不平衡"));
}

TEST_F(ValidatorTest, OffBalanceVoucherNeedNotBalanceButMayNotMix) {
  task_.HasOffBalance = true;
  Voucher v = NewVoucher();
  // A single debit of 5 with nothing on the credit side passes, as off-balance accounts are exempt
  // from the balance rule.
  v.entries = {Entry(QStringLiteral("9001"), Yuan(5), Money())};
  EXPECT_EQ(Check(v), QStringLiteral("ok"));
  // The added credit of 5 makes the voucher balance, so the refusal can only come from mixing the
  // two kinds of account.
  v.entries << Entry(QStringLiteral("6001"), Money(), Yuan(5));
  EXPECT_EQ(Check(v),
            QStringLiteral("一张凭证或者只含非表外科目，或者只\r\n含表外科目，不能同时含有两类科目!"));
}

TEST_F(ValidatorTest, OutsideVoucherMayNotChangeAHeldTotal) {
  task_.PzState = PzMode::OutsideFill;
  // The loaded totals are 90 and the sale has 100 on each side: the voucher balances, but its
  // total has changed.
  task_.LoadedDebitSum = Yuan(90);
  task_.LoadedCreditSum = Yuan(90);
  Voucher v = Sale();
  v.head.bvouchmoneyhold = true;
  msg_.shown.clear();
  VoucherValidator val(*env_, msg_, task_);
  EXPECT_TRUE(val.PzValid(v, false));  // without the save mark the window's own check is enough
  EXPECT_FALSE(val.PzValid(v, true));
  EXPECT_EQ(msg_.Last(), QStringLiteral("不能改变此凭证的合计金额"));
}

TEST_F(ValidatorTest, StoredVoucherCheckIsSilent) {
  VoucherValidator val(*env_, msg_, task_);
  Voucher v = Sale();
  EXPECT_TRUE(val.CPPzValid(v));
  v.head.dbill_date = QStringLiteral("2026.12.31");  // a later date is not refused here
  EXPECT_TRUE(val.CPPzValid(v));
  // The sums still balance and the late date was accepted just above, so the zero line alone
  // causes the failure.
  v.entries << Entry(QStringLiteral("1001"), Money(), Money());  // a zero line fails
  EXPECT_FALSE(val.CPPzValid(v));
  // msg_ is new for each test, so this covers all three calls, the failed one included.
  EXPECT_TRUE(msg_.shown.isEmpty());
}

TEST_F(ValidatorTest, CommonVoucherCheck) {
  VoucherValidator val(*env_, msg_, task_);
  Voucher v = Sale();
  v.entries[0].md = Money();
  v.entries[1].mc = Money();
  // PzValid refuses the same voucher without amounts, as the "no amounts" case shows.
  EXPECT_TRUE(val.CyPzValid(v));  // amounts may stay open
  // 6001 is not set up as a department account, yet a department that is filled in must still
  // exist. Unlike CPPzValid, this check reports its refusal.
  v.entries[1].cdept_id = QStringLiteral("99");
  EXPECT_FALSE(val.CyPzValid(v));
  EXPECT_EQ(msg_.Last(), QStringLiteral("第 2 条分录: 部门不合法"));
}

}  // namespace
