// Entry-time controls: deficit, cheque and budget questions with their
// options on and off.
#include "VoucherFixture.h"
#include "voucher/EntryControls.h"

namespace {

// Runs EntryControls on single entries and checks which question it puts to the operator and
// whether the entry is accepted. A test sets options and balances or table rows first, then calls
// Commit, which scripts the answer, runs the check and keeps the control in last_. The question
// text is compared in full, so the amounts in it show how the control calculated. Several tests
// commit repeatedly on the same data and change one option, amount or row in between, so the order
// of their steps matters.
class EntryControlsTest : public VoucherTest {
 protected:
  // Account 550101 is a copy of 5501 without the department flag. It lets a test post to a
  // sub-account while the budget and the running total sit on 5501.
  void SetUp() override {
    VoucherTest::SetUp();
    task_.PzState = PzMode::Fill;
    VoucherAccount sub = env_->chart.value(QStringLiteral("5501"));
    sub.Code = QStringLiteral("550101");
    sub.Name = QStringLiteral("办公费");
    sub.IsDept = false;
    env_->chart.insert(sub.Code, sub);
  }
  // Runs the control for a new entry added to `v`; answers the result.
  bool Commit(const Voucher& v, const VoucherEntry& e, bool answer = true) {
    msg_.answer = answer;
    // Emptied for each run, so an empty list afterwards means that this entry raised no question,
    // whatever earlier ones did.
    msg_.asked.clear();
    EntryControls c(*env_, msg_, task_);
    const bool ok = c.CheckFlControl(v, e, true);
    // The control is local to this call; the copy, taken after the check, lets tests read the
    // focus column, the pending cheques and the requests it left behind.
    last_ = std::make_unique<EntryControls>(c);
    return ok;
  }
  QString Asked() const { return msg_.asked.isEmpty() ? QString() : msg_.asked.last(); }
  // Inserts one plan row with 100 for each month from M1 to `month`, so three months give the
  // total of 300 seen in the questions. `keys` must name as many columns as `keyValues` has
  // values, because the markers and bound values follow the column order: keys, months, then
  // YearAlarm.
  void Plan(const QString& table, const QString& keys, const QVariantList& keyValues, int month,
            double alarm) {
    QString cols = keys, marks;
    QVariantList p = keyValues;
    for (int i = 0; i < keyValues.size(); ++i) marks += QStringLiteral("?, ");
    for (int m = 1; m <= month; ++m) {
      cols += QStringLiteral(", M%1").arg(m);
      marks += QStringLiteral("?, ");
      p << Yuan(100).ToDb();
    }
    conn_.Execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + cols +
                      QStringLiteral(", YearAlarm) VALUES (") + marks + QStringLiteral("?)"),
                  p << Yuan(alarm).ToDb());
  }
  std::unique_ptr<EntryControls> last_;
};

// A balance of debit 100 less a credit of 100 is exactly zero and passes silently; 100.01 leaves
// 0.01 on the credit side and is asked. With the option off even 500 passes, although the scripted
// answer is no.
TEST_F(EntryControlsTest, CashDeficitAskedOnlyBelowZero) {
  env_->options.CurRed = true;
  env_->balances.insert(QStringLiteral("1001"), {QStringLiteral("借"), Yuan(100)});
  Voucher v = NewVoucher();
  EXPECT_TRUE(Commit(v, Entry(QStringLiteral("1001"), Money(), Yuan(100))));
  EXPECT_TRUE(msg_.asked.isEmpty());
  EXPECT_FALSE(Commit(v, Entry(QStringLiteral("1001"), Money(), Yuan(100.01)), false));
  EXPECT_EQ(Asked(), QStringLiteral("现金科目: 库存现金(1001)\r\n赤字金额: 贷 0.01\r\n是否继续"));
  EXPECT_EQ(last_->FocusColumn(), 5);
  env_->options.CurRed = false;
  EXPECT_TRUE(Commit(v, Entry(QStringLiteral("1001"), Money(), Yuan(500)), false));
  EXPECT_TRUE(msg_.asked.isEmpty());
}

TEST_F(EntryControlsTest, OtherEntriesOfTheVoucherCount) {
  env_->options.CurRed = true;
  env_->balances.insert(QStringLiteral("1002"), {QStringLiteral("借"), Yuan(100)});
  Voucher v = NewVoucher();
  // This line is on the voucher but not in the balance: 100 - 60 - 50 leaves a deficit of 10,
  // while the new entry alone would leave 50.
  v.entries = {Entry(QStringLiteral("1002"), Money(), Yuan(60))};
  v.entries[0].inid = 1;
  EXPECT_TRUE(Commit(v, Entry(QStringLiteral("1002"), Money(), Yuan(50))));
  EXPECT_EQ(Asked(), QStringLiteral("银行科目: 银行存款(1002)\r\n赤字金额: 贷 10.00\r\n是否继续"));
}

// The balance of 40 already contains the stored credit of 60, so that line has to be taken out
// before the changed one counts: 40 + 60 - 100 = 0, no deficit. Without this the result would be
// 60 short. The entry is also in v.entries and must not be counted a second time from there.
TEST_F(EntryControlsTest, ChangedVoucherIsNotCountedTwice) {
  env_->options.CurRed = true;
  conn_.Execute(
      QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, ccode, md, mc) "
                     "VALUES (0, 3, '记', 1, 4, 1, '1001', 0, ?)"),
      {Yuan(60).ToDb()});
  env_->balances.insert(QStringLiteral("1001"), {QStringLiteral("借"), Yuan(40)});  // after the stored 60
  task_.EditState = EditMode::Changed;
  Voucher v = NewVoucher();
  v.head.ino_id = v.head.LoadedNo = 4;
  VoucherEntry e = Entry(QStringLiteral("1001"), Money(), Yuan(100));
  e.inid = 1;
  v.entries = {e};
  msg_.asked.clear();
  // Commit passes true for a new entry; this one replaces a stored line, so the control is called
  // directly with false.
  EntryControls c(*env_, msg_, task_);
  EXPECT_TRUE(c.CheckFlControl(v, e, false));
  EXPECT_TRUE(msg_.asked.isEmpty());
}

TEST_F(EntryControlsTest, CustomerDeficitNamesTheCustomer) {
  env_->options.CurRed = true;
  env_->balances.insert(QStringLiteral("1122"), {QStringLiteral("借"), Yuan(50)});
  VoucherEntry e = Entry(QStringLiteral("1122"), Money(), Yuan(80));
  e.ccus_id = QStringLiteral("C01");
  EXPECT_TRUE(Commit(NewVoucher(), e));
  EXPECT_TRUE(msg_.asked.isEmpty());  // customers take part only with their option
  env_->options.CtlStlCust = true;
  EXPECT_TRUE(Commit(NewVoucher(), e));
  EXPECT_EQ(Asked(),
            QStringLiteral("往来科目: 应收账款(1122)\r\n客    户: C01\r\n赤字金额: 贷 30.00\r\n是否继续"));
}

// Walks one cheque through its register states: no row, a row without dout, a row with dout. Each
// step builds on the row left by the one before. A yes to the second question only queues the
// write in PendingCheques, and the no to the third refuses the entry and requests a correction.
TEST_F(EntryControlsTest, ChequeQuestionsByRegisterState) {
  env_->options.Cheque = true;
  VoucherEntry pay = Entry(QStringLiteral("1002"), Money(), Yuan(100));
  pay.csettle = QStringLiteral("202");
  pay.cn_id = QStringLiteral("ZP9");
  const QString head = QStringLiteral("账号: 银行存款(1002)\r\n票号: ZP9\r\n");

  EXPECT_TRUE(Commit(NewVoucher(), pay));
  EXPECT_EQ(Asked(), head + QStringLiteral("此支票尚未登记,是否登记?"));
  EXPECT_TRUE(last_->RegistrationRequested());

  conn_.Execute(QStringLiteral("INSERT INTO RP_cheque (ccode, ccheque_id) VALUES ('1002', 'ZP9')"));
  EXPECT_TRUE(Commit(NewVoucher(), pay));
  EXPECT_EQ(Asked(), head + QStringLiteral("此支票已登记过,是否报销?"));
  ASSERT_EQ(last_->PendingCheques().size(), 1);
  EXPECT_EQ(last_->PendingCheques()[0].dout, QDate(2026, 3, 10));
  EXPECT_TRUE(
      conn_.Scalar(QStringLiteral("SELECT dout FROM RP_cheque")).isNull());  // written with the voucher

  conn_.Execute(QStringLiteral("UPDATE RP_cheque SET dout = '2026-03-01'"));
  EXPECT_FALSE(Commit(NewVoucher(), pay, false));
  EXPECT_EQ(Asked(), head + QStringLiteral("此支票已报销,是否正确?"));
  EXPECT_TRUE(last_->CorrectionRequested());

  task_.PzState = PzMode::OutsideFill;  // only the ledger's own fill mode checks cheques
  EXPECT_TRUE(Commit(NewVoucher(), pay, false));
  EXPECT_TRUE(msg_.asked.isEmpty());
}

TEST_F(EntryControlsTest, AccountPlanAtTheAlarmMargin) {
  env_->options.MakShtCtl = true;
  Plan(QStringLiteral("CW_CodePlan"), QStringLiteral("AccountCode"), {QStringLiteral("5501")}, 3, 50);
  env_->sumDebit.insert(QStringLiteral("5501"), Yuan(200));
  VoucherEntry e = Entry(QStringLiteral("550101"), Yuan(40), Money());
  EXPECT_TRUE(Commit(NewVoucher(), e));
  EXPECT_TRUE(msg_.asked.isEmpty());  // 60 left, above the margin
  // 200 + 50 = 250 leaves exactly the margin of 50, and the comparison includes equality, so the
  // question comes here and not first below the margin.
  e.md = Yuan(50);
  EXPECT_TRUE(Commit(NewVoucher(), e));
  EXPECT_EQ(Asked(),
            QStringLiteral(
                "科目: 管理费用(5501)\r\n总预算数(300) - 借方累计发生数(250) <= 报警数(50)\r\n是否继续"));
  // 200 + 350.5 = 550.5 is past the plan of 300 itself, which adds the line with the excess of
  // 250.5.
  e.md = Yuan(350.5);
  EXPECT_FALSE(Commit(NewVoucher(), e, false));
  EXPECT_EQ(Asked(),
            QStringLiteral("科目: 管理费用(5501)\r\n总预算数(300) - 借方累计发生数(550.5) <= 报警数(50)\r\n"
                           "超预算数: 250.5\r\n是否继续"));
  env_->options.MakShtCtl = false;
  EXPECT_TRUE(Commit(NewVoucher(), e, false));
}

// With a margin of 0 the question comes as soon as the plan is used up: 300 - 300 <= 0. Nothing is
// overspent yet, so the text has no excess line.
TEST_F(EntryControlsTest, DepartmentBudgetInTheFineStyle) {
  env_->options.MakShtCtl = true;
  env_->options.PlanCtlStl = true;
  Plan(QStringLiteral("CW_DeptPlan"), QStringLiteral("DeptID, AccountCode"),
       {QStringLiteral("0101"), QStringLiteral("5501")}, 3, 0);
  VoucherEntry e = Entry(QStringLiteral("5501"), Yuan(300), Money());
  e.cdept_id = QStringLiteral("0101");
  EXPECT_TRUE(Commit(NewVoucher(), e));
  EXPECT_EQ(Asked(), QStringLiteral("科目: 管理费用(5501)\r\n部门: 部门0101(0101)\r\n总预算数(300) - "
                                    "借方累计发生数(300) <= 报警数(0)\r\n是否继续"));
  e.cperson_id = QStringLiteral("001");  // a person entry is not under the department budget
  EXPECT_TRUE(Commit(NewVoucher(), e));
  EXPECT_TRUE(msg_.asked.isEmpty());
}

// Here the plan row has * as its account, and CW_WideDeptCode names the account and direction that
// count towards it. The use is summed from posted and unposted lines: 30 + 70 + 150 = 250 passes,
// and 200 in place of 150 reaches 300 and is asked. Counting the voided 500 would already raise
// the question at the first entry.
TEST_F(EntryControlsTest, OverallDepartmentBudgetInTheWideStyle) {
  env_->options.MakShtCtl = true;
  Plan(QStringLiteral("CW_DeptPlan"), QStringLiteral("DeptID, AccountCode"),
       {QStringLiteral("0101"), QStringLiteral("*")}, 3, 0);
  conn_.Execute(
      QStringLiteral("INSERT INTO CW_WideDeptCode (DeptID, AccountCode, Direction) VALUES "
                     "('0101', '5501', '借方发生额')"));
  // Posted 30 in period 1, unposted 70 in period 2, and a voided line that does not count.
  conn_.Execute(
      QStringLiteral("INSERT INTO GL_accass (ccode, iperiod, md, mc, cdept_id) VALUES ('5501', 1, ?, 0, "
                     "'0101')"),
      {Yuan(30).ToDb()});
  conn_.Execute(QStringLiteral(
                    "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, ccode, md, mc, "
                    "cdept_id, iflag) VALUES (0, 2, '记', 1, 1, 1, '5501', ?, 0, '0101', NULL), (0, 2, '记', "
                    "1, 2, 1, '5501', ?, 0, '0101', 1)"),
                {Yuan(70).ToDb(), Yuan(500).ToDb()});
  VoucherEntry e = Entry(QStringLiteral("5501"), Yuan(150), Money());
  e.cdept_id = QStringLiteral("0101");
  EXPECT_TRUE(Commit(NewVoucher(), e));
  EXPECT_TRUE(msg_.asked.isEmpty());  // 250 used of 300
  e.md = Yuan(200);
  EXPECT_FALSE(Commit(NewVoucher(), e, false));
  EXPECT_EQ(Asked(), QStringLiteral("部门: 部门0101(0101)\r\n总预算数(300) - 累计发生数及余额(300) <= "
                                    "报警数(0)\r\n是否继续"));
}

}  // namespace
