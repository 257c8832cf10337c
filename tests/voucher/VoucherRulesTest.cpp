// Modify, void and audit rules of stored vouchers, and the date order.
#include "VoucherFixture.h"
#include "outside/DbRecordset.h"
#include "voucher/VoucherRules.h"

namespace {

// Tests the rules of basOperate on single-line vouchers. Stored writes the row and returns a
// matching header, and the rules are judged by their answer, the recorded message and the editing
// state.
class VoucherRulesTest : public VoucherTest {
 protected:
  // Stores voucher 记-1 of period 3 with the given marks and answers its header.
  VouchHead Stored(const QString& maker, const QString& check = {}, const QString& cashier = {},
                   const QVariant& flag = {}, const QString& date = QStringLiteral("2026-03-10"),
                   int no = 1) {
    // Empty check and cashier names are stored as NULL, the form of a voucher nobody has audited
    // or signed.
    conn_.Execute(
        QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, cbill, "
                       "ccheck, ccashier, iflag, dbill_date) VALUES (0, 3, '记', 1, ?, 1, ?, ?, ?, ?, ?)"),
        {no, maker, check.isEmpty() ? QVariant() : check, cashier.isEmpty() ? QVariant() : cashier, flag,
         date});
    // The header carries only the identity and the maker. Auditor, cashier and flag are left out
    // on purpose of nothing else here: a rule that depends on them has to read the stored row.
    VouchHead h;
    h.ibook = 0;
    h.iperiod = 3;
    h.csign = QStringLiteral("记");
    h.isignseq = 1;
    h.ino_id = no;
    h.LoadedNo = no;
    h.cbill = maker;
    return h;
  }
};

// One table for the modify rule, with three kinds of result: allowed, refused with a message, and
// declined by the user.
TEST_F(VoucherRulesTest, ModifyAnswers) {
  struct Case {
    const char* name;
    EditMode editState;
    const char* maker;
    const char* check;
    const char* cashier;
    int flag;  // 0 none
    bool proofModify;
    bool answerYes;
    // The word declined is not a message but marks the case where the user answers no and nothing
    // is shown.
    const char* message;  // "" = allowed
  };
  const Case cases[] = {
      {"own voucher", EditMode::Shown, "demo", "", "", 0, false, true, ""},
      {"posted", EditMode::Posted, "demo", "", "", 0, false, true, "已记账凭证不能修改"},
      {"audited", EditMode::Shown, "demo", "张三", "", 0, false, true, "已复核的凭证不能修改,取消复核后方可修改"},
      {"voided", EditMode::Shown, "demo", "", "", 1, false, true, "已作废的凭证不能修改,取消作废后方可修改"},
      {"signed", EditMode::Shown, "demo", "", "李四", 0, false, true, "出纳签字凭证不能修改,取消签字后方可修改"},
      {"other maker", EditMode::Shown, "王五", "", "", 0, false, true, "不能修改他人填制的凭证"},
      {"other maker allowed", EditMode::Shown, "王五", "", "", 0, true, true, ""},
      {"other maker declined", EditMode::Shown, "王五", "", "", 0, true, false, "declined"},
      {"outside voucher in ledger", EditMode::OutsideShown, "demo", "", "", 0, false, true, "外部凭证在总账系统中不能修改"},
  };
  for (const Case& c : cases) {
    // Each case stores number 1 again, so the row of the case before has to go first.
    conn_.Execute(QStringLiteral("DELETE FROM GL_accvouch"));
    VouchHead h = Stored(QString::fromUtf8(c.maker), QString::fromUtf8(c.check), QString::fromUtf8(c.cashier),
                         c.flag ? QVariant(c.flag) : QVariant());
    task_.PzState = PzMode::Fill;
    task_.EditState = c.editState;
    env_->options.ProofModify = c.proofModify;
    // Matters only in the cases with another maker and ProofModify on; the others never come to a
    // question.
    msg_.answer = c.answerYes;
    msg_.shown.clear();
    const bool ok = basOperate::CheckPzModify(*env_, msg_, task_, h);
    const QString expected = QString::fromUtf8(c.message);
    if (expected.isEmpty()) {
      EXPECT_TRUE(ok) << c.name;
      // A positive answer also switches the editing state, so the call is more than a mere check.
      EXPECT_EQ(task_.EditState, EditMode::Changed) << c.name;
      // Permission to change another's voucher makes the operator its maker: in the case of 王五 the
      // header ends with demo.
      EXPECT_EQ(h.cbill, QStringLiteral("demo")) << c.name;
    } else if (expected == QLatin1String("declined")) {
      EXPECT_FALSE(ok) << c.name;
      // The question itself is not kept in shown, so the list stays empty when the user says no.
      EXPECT_TRUE(msg_.shown.isEmpty()) << c.name;
    } else {
      EXPECT_FALSE(ok) << c.name;
      EXPECT_EQ(msg_.Last(), expected) << c.name;
      // A refusal leaves the state alone, and the voucher remains on view as before.
      EXPECT_EQ(task_.EditState, c.editState) << c.name;
    }
  }
}

// The engine asks through the program's reporter: the question reaches it
// with the component's caption, and the recorder's answers decide.
TEST_F(VoucherRulesTest, TheQuestionOfAnotherMakersVoucherGoesThroughTheReporter) {
  // Without this option another maker's voucher is refused at once and no question would reach the
  // reporter.
  env_->options.ProofModify = true;
  RecordingReporter reporter;
  // Used up in order: no in the first round, yes in the second, in step with expectedOk below.
  reporter.answers = {false, true};
  VoucherMessages messages(reporter);
  for (bool expectedOk : {false, true}) {
    conn_.Execute(QStringLiteral("DELETE FROM GL_accvouch"));
    // Stored anew in each round, so the second starts from the same voucher of 王五.
    VouchHead h = Stored(QStringLiteral("王五"));
    task_.PzState = PzMode::Fill;
    task_.EditState = EditMode::Shown;
    EXPECT_EQ(basOperate::CheckPzModify(*env_, messages, task_, h), expectedOk);
    EXPECT_EQ(task_.EditState, expectedOk ? EditMode::Changed : EditMode::Shown);
  }
  // One question per round; ASSERT stops here if a round asked twice or not at all.
  ASSERT_EQ(reporter.said.size(), 2);
  for (const RecordingReporter::Said& s : reporter.said) {
    EXPECT_EQ(s.icon, EngineReporter::Icon::Question);
    EXPECT_EQ(s.caption, QStringLiteral("凭证"));
    EXPECT_EQ(s.text, QStringLiteral("是否需要修改他人填制的凭证"));
  }
}

// In OutsideQuery mode a ledger voucher is refused outright, and an outside voucher is refused
// when someone else made it.
TEST_F(VoucherRulesTest, OtherSystemsModesRefuseWhatTheyMayNotChange) {
  VouchHead h = Stored(QStringLiteral("王五"));
  task_.PzState = PzMode::OutsideQuery;
  task_.EditState = EditMode::Shown;
  EXPECT_FALSE(basOperate::CheckPzModify(*env_, msg_, task_, h));
  EXPECT_EQ(msg_.Last(), QStringLiteral("外部系统不能修改总账填制的凭证"));
  task_.EditState = EditMode::OutsideShown;
  env_->options.ProofModify = true;  // never for another system
  // Takes away the other possible ground for refusal, so the message below can only be about the
  // maker.
  h.bvouchedit = true;
  EXPECT_FALSE(basOperate::CheckPzModify(*env_, msg_, task_, h));
  EXPECT_EQ(msg_.Last(), QStringLiteral("不能修改他人填制的凭证"));
}

// A lock that cannot be had stops the change even of one's own voucher. The rule adds no message
// of its own, and the state must not move to Changed.
TEST_F(VoucherRulesTest, RefusedVoucherLockKeepsTheState) {
  VouchHead h = Stored(QStringLiteral("demo"));
  task_.EditState = EditMode::Shown;
  env_->lockOk = false;
  EXPECT_FALSE(basOperate::CheckPzModify(*env_, msg_, task_, h));
  EXPECT_EQ(task_.EditState, EditMode::Shown);
  EXPECT_TRUE(msg_.shown.isEmpty());
}

// Voiding removes both signatures for good: restoring the voucher takes back the void mark but not
// the audit, which has to be done again.
TEST_F(VoucherRulesTest, VoidingClearsAuditAndSignRestoringKeepsThemCleared) {
  VouchHead h = Stored(QStringLiteral("王五"), QStringLiteral("张三"), QStringLiteral("李四"));
  ASSERT_TRUE(basOperate::SetVoidFlag(*env_, msg_, h, true));
  // Reads the row itself rather than the header, because the change must reach the database. No
  // condition is needed, as the table holds one voucher.
  auto rs = conn_.OpenRecordset(QStringLiteral("SELECT iflag, ccheck, ccashier, cbill FROM GL_accvouch"));
  EXPECT_EQ(rs->Int(QStringLiteral("iflag")), 1);
  EXPECT_TRUE(rs->IsNull(QStringLiteral("ccheck")));
  EXPECT_TRUE(rs->IsNull(QStringLiteral("ccashier")));
  // Whoever voids the voucher becomes its maker: it was stored under 王五.
  EXPECT_EQ(rs->Text(QStringLiteral("cbill")), QStringLiteral("demo"));
  ASSERT_TRUE(basOperate::SetVoidFlag(*env_, msg_, h, false));
  // Restoring writes NULL, not 0, so the flag looks as it did before voiding.
  EXPECT_TRUE(conn_.Scalar(QStringLiteral("SELECT iflag FROM GL_accvouch")).isNull());
  EXPECT_TRUE(conn_.Scalar(QStringLiteral("SELECT ccheck FROM GL_accvouch")).isNull());
}

// A new voucher may not be dated before the latest one of its type; a changed one must stay
// between its neighbours by number.
TEST_F(VoucherRulesTest, DateOrderOfNewAndChangedVouchers) {
  Stored(QStringLiteral("demo"), {}, {}, {}, QStringLiteral("2026-03-05"), 1);
  // The middle voucher, with a neighbour on either side: 1 on 5 March and 3 on 20 March.
  VouchHead second = Stored(QStringLiteral("demo"), {}, {}, {}, QStringLiteral("2026-03-10"), 2);
  Stored(QStringLiteral("demo"), {}, {}, {}, QStringLiteral("2026-03-20"), 3);
  // An empty header, since a new voucher has no number yet.
  VouchHead fresh;
  task_.EditState = EditMode::New;
  // The same day as the latest voucher is still in order; one day earlier is not.
  EXPECT_TRUE(basOperate::IsSerial(*env_, msg_, task_, fresh, QStringLiteral("记"), QDate(2026, 3, 20)));
  EXPECT_FALSE(basOperate::IsSerial(*env_, msg_, task_, fresh, QStringLiteral("记"), QDate(2026, 3, 19)));
  EXPECT_EQ(msg_.Last(), QStringLiteral("日期不序时,[记]类凭证已制单到[2026.03.20]"));
  task_.EditState = EditMode::Changed;
  // The 15th lies between the 5th and the 20th. The 21st would pass voucher 3, and the message
  // names both limits.
  EXPECT_TRUE(basOperate::IsSerial(*env_, msg_, task_, second, QStringLiteral("记"), QDate(2026, 3, 15)));
  EXPECT_FALSE(basOperate::IsSerial(*env_, msg_, task_, second, QStringLiteral("记"), QDate(2026, 3, 21)));
  EXPECT_EQ(msg_.Last(), QStringLiteral("日期不序时,此张凭证制单日期必须在[2026.03.05 - 2026.03.20]"));
  // Turns the order check off: the 28th is later than voucher 3 and is now accepted.
  env_->options.ManualProofNo = true;
  EXPECT_TRUE(basOperate::IsSerial(*env_, msg_, task_, second, QStringLiteral("记"), QDate(2026, 3, 28)));
}

// The right is granted per pair of auditor and maker, so a row for 王五 says nothing about 张三.
TEST_F(VoucherRulesTest, AuditRightByMaker) {
  conn_.Execute(QStringLiteral("INSERT INTO GL_mcodeauth (UserName, iType, cauth) VALUES ('demo', 2, '王五')"));
  EXPECT_TRUE(basOperate::CheckSHRight(*env_, QStringLiteral("demo"), QStringLiteral("王五")));
  EXPECT_FALSE(basOperate::CheckSHRight(*env_, QStringLiteral("demo"), QStringLiteral("张三")));
  // The supervisor passes without any row, for the same pair that was just refused.
  env_->master = true;
  EXPECT_TRUE(basOperate::CheckSHRight(*env_, QStringLiteral("demo"), QStringLiteral("张三")));
}

}  // namespace
