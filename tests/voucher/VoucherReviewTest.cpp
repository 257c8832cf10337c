// Audit, error mark and cashier signature: the rules with their messages as
// one table, a voucher changed between the read and the write, two stations on
// one voucher, and batches over a list gone stale.
#include <functional>

#include "ReviewFixture.h"
#include "outside/EngineReporter.h"
#include "voucher/VoucherQuery.h"
#include "voucher/VoucherLogin.h"
#include "voucher/VoucherReview.h"

namespace {

using Outcome = VoucherReview::Outcome;

// Runs review commands as a station with its own user and compares three things: the returned
// outcome, the recorded messages and the stored columns. The targets and lists handed to the
// commands are often made stale on purpose.
class VoucherReviewTest : public ReviewEngineTest {
 protected:
  void SetUp() override {
    ReviewTest::SetUp();
    // The station works on the test's own connection, so SetStored and Stored see the same data as
    // the commands. Tests with a second station open another connection.
    station_ = std::make_unique<StationEnv>(conn_, QStringLiteral("PC1"));
    station_->chart = env_->chart;
    station_->types = env_->types;
    // Differs from the default maker of Target, because a maker may not audit his own voucher.
    station_->user = QStringLiteral("auditor");
    // Vouchers 1 to 6 of period 3; several tests count on this number.
    for (int no = 1; no <= 6; ++no) Voucher2(3, no);
  }
  // Builds what a bill on screen would hand over, without reading the database. It holds no
  // auditor, cashier or mark, so a refusal for one of these has to come from the stored voucher.
  ReviewTarget Target(int no, const QString& maker = QStringLiteral("maker")) {
    ReviewTarget t;
    t.iperiod = 3;
    t.isignseq = 1;
    t.ino_id = no;
    t.csign = QStringLiteral("记");
    t.cbill = maker;
    t.dbill_date = QStringLiteral("2026-03-10");
    return t;
  }
  // A snapshot of the unposted vouchers of period 3. Tests that need a stale list call it before
  // they change the stored rows.
  QList<VouchListRow> List() {
    VouchQueryCond c;
    c.month = 3;
    return VoucherQuery::Search(conn_, c);
  }
  std::unique_ptr<StationEnv> station_;
  // Collects the messages across commands; a test that looks at the full list has to clear it
  // first.
  RecordingReporter said_;
};

// Locks and conditional updates depend on the database, so each test runs on every engine in
// kTestEngines.
INSTANTIATE_TEST_SUITE_P(Engines, VoucherReviewTest, kTestEngines, TestEngineName);

// Drives one command per case against voucher 1 and checks the message and the stored result
// together: a refusal must leave the columns as they were, a success must say nothing.
TEST_P(VoucherReviewTest, EachCommandFollowsTheStoredStateWithItsMessage) {
  // AuditInvalid is the audit with a validation that fails; it is separate because it ends in an
  // error mark.
  enum class Cmd { Audit, AuditInvalid, Cancel, Mark, Sign, CancelSign };
  struct Case {
    const char* name;
    const char* stored;  // assignment before the command, "" none
    Cmd cmd;
    // Name the station works under; it decides the cases on the maker and on another's audit or
    // signature.
    const char* op;
    const char* message;  // "" none
    const char* after;    // ccheck/ccashier/iflag of the stored voucher
  };
  // In the after column a dash stands for NULL and nothing at all for an empty string: cancelling
  // an empty auditor leaves /-/-, an unaudited voucher reads -/-/-.
  const QList<Case> cases = {
      {"audit", "", Cmd::Audit, "auditor", "", "auditor/-/-"},
      {"audited elsewhere since the bill was read", "ccheck = 'boss'", Cmd::Audit, "auditor",
       "已复核凭证不需再次复核", "boss/-/-"},
      {"audit of a void voucher", "iflag = 1", Cmd::Audit, "auditor", "此凭证已作废,不能复核", "-/-/1"},
      {"audit of an error voucher", "iflag = 2", Cmd::Audit, "auditor", "此凭证有错,不能复核", "-/-/2"},
      {"audit by the maker", "", Cmd::Audit, "maker", "制单人与审核人不能同为一人", "-/-/-"},
      // Changed on another station by the auditor since the bill showed it.
      {"audit of a voucher stored since under the auditor's name", "cbill = 'auditor'", Cmd::Audit, "auditor",
       "制单人与审核人不能同为一人", "-/-/-"},
      {"audit of a posted voucher", "ibook = 1", Cmd::Audit, "auditor", "此凭证已记账,不能复核", "-/-/-"},
      {"audit of an invalid voucher marks it", "", Cmd::AuditInvalid, "auditor", "", "-/-/2"},
      {"cancel of an unaudited voucher", "", Cmd::Cancel, "auditor", "此凭证没复核", "-/-/-"},
      {"cancel of an empty auditor", "ccheck = ''", Cmd::Cancel, "auditor", "此凭证没复核", "/-/-"},
      {"cancel of another's audit", "ccheck = 'boss'", Cmd::Cancel, "auditor", "只能由复核人本人取消复核",
       "boss/-/-"},
      {"cancel of an audited void voucher", "ccheck = 'auditor', iflag = 1", Cmd::Cancel, "auditor",
       "此凭证已作废,不能复核", "auditor/-/1"},
      {"cancel of an audit after posting", "ccheck = 'auditor', ibook = 1", Cmd::Cancel, "auditor",
       "此凭证已记账,不能取消复核", "auditor/-/-"},
      {"cancel of the own audit", "ccheck = 'auditor'", Cmd::Cancel, "auditor", "", "-/-/-"},
      {"error mark set, signature kept", "ccashier = 'cash'", Cmd::Mark, "auditor", "", "-/cash/2"},
      {"error mark cleared", "iflag = 2", Cmd::Mark, "auditor", "", "-/-/-"},
      {"error mark on an audited voucher", "ccheck = 'boss'", Cmd::Mark, "auditor", "已复核凭证不能标错",
       "boss/-/-"},
      {"error mark on a void voucher", "iflag = 1", Cmd::Mark, "auditor", "此凭证已作废,不需标错", "-/-/1"},
      {"the maker signs an unaudited voucher", "", Cmd::Sign, "maker", "", "-/maker/-"},
      {"sign twice", "ccashier = 'cash'", Cmd::Sign, "auditor", "已签字凭证不需再次签字", "-/cash/-"},
      {"sign a void voucher", "iflag = 1", Cmd::Sign, "auditor", "此凭证已作废,不能签字", "-/-/1"},
      {"sign an error voucher", "iflag = 2", Cmd::Sign, "auditor", "此凭证有错,不能签字", "-/-/2"},
      {"sign a posted voucher", "ibook = 1", Cmd::Sign, "auditor", "此凭证已记账,不能签字", "-/-/-"},
      {"cancel an absent signature", "", Cmd::CancelSign, "auditor", "此凭证没签字", "-/-/-"},
      {"cancel another's signature", "ccashier = 'cash'", Cmd::CancelSign, "auditor",
       "只能由签字人本人取消签字", "-/cash/-"},
      {"cancel the own signature of a void voucher", "ccashier = 'auditor', iflag = 1", Cmd::CancelSign,
       "auditor", "", "-/-/1"},
  };
  for (const Case& c : cases) {
    // All cases share voucher 1, so each starts by undoing the traces of the one before; the
    // assignment of the case must come second or it would be wiped out.
    SetStored(3, 1, "ccheck = NULL, ccashier = NULL, iflag = NULL, ibook = 0, cbill = 'maker'");
    if (*c.stored) SetStored(3, 1, QString::fromUtf8(c.stored));
    // Set before the review object is built, as in the other tests.
    station_->user = QString::fromUtf8(c.op);
    said_.said.clear();
    VoucherReview review(*station_, said_, QStringLiteral("GL0204"));
    // Says Valid in every case, even where the stored iflag is 2. That case still has to end with
    // the mark cleared, so the toggle follows the stored voucher and not this value.
    VoucherMark flag = VoucherMark::Valid;
    switch (c.cmd) {
      case Cmd::Audit:
        // The outcome is left unchecked here, since the cases expect different ones; message and
        // stored columns decide.
        review.Audit(Target(1), [] { return true; });
        break;
      case Cmd::AuditInvalid:
        // A failed validation is not a plain refusal: the voucher gets iflag 2, no message appears
        // and the outcome has its own value.
        EXPECT_EQ(review.Audit(Target(1), [] { return false; }), Outcome::MarkedInError) << c.name;
        break;
      case Cmd::Cancel:
        review.CancelAudit(Target(1));
        break;
      case Cmd::Mark:
        review.ToggleErrorMark(Target(1), &flag);
        break;
      case Cmd::Sign:
        review.Sign(Target(1));
        break;
      case Cmd::CancelSign:
        review.CancelSign(Target(1));
        break;
    }
    // Joining the texts makes a second, unexpected message fail the case too; no message gives the
    // empty string.
    EXPECT_EQ(said_.Texts().join('|'), QString::fromUtf8(c.message)) << c.name;
    const QVariant check = Stored(3, 1, "ccheck"), cash = Stored(3, 1, "ccashier"), fl = Stored(3, 1, "iflag");
    // Keeps NULL apart from an empty string, which a plain toString would merge.
    const QString got = QStringLiteral("%1/%2/%3")
                            .arg(check.isNull() ? QStringLiteral("-") : check.toString(),
                                 cash.isNull() ? QStringLiteral("-") : cash.toString(),
                                 fl.isNull() ? QStringLiteral("-") : fl.toString());
    EXPECT_EQ(got, QString::fromUtf8(c.after)) << c.name;
    // Every lock taken was given back.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM gl_mvcontrol"), 0) << c.name;
    // Every line of the voucher carries the same review columns.
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT COALESCE(ccheck, '-') || COALESCE(ccashier, '-') || "
                    "COALESCE(CAST(iflag AS TEXT), '-')) FROM GL_accvouch WHERE ino_id = 1"),
              1)
        << c.name;
  }
}

// With ProofVert on, an audit needs a right over the maker of the voucher. Without a matching row
// it is refused, with one it succeeds, and the supervisor needs none.
TEST_P(VoucherReviewTest, ProofOfRightsLetsOnlyGrantedAuditorsAndTheSupervisorAudit) {
  station_->options.ProofVert = true;
  VoucherReview review(*station_, said_, QStringLiteral("GL0204"));
  EXPECT_EQ(review.Audit(Target(1), [] { return true; }), Outcome::Refused);
  EXPECT_EQ(said_.LastText(), QStringLiteral("你没有权限审核[maker]填制的凭证"));
  // The row grants the user auditor the vouchers made by maker.
  conn_.Execute(QStringLiteral("INSERT INTO GL_mcodeauth (UserName, iType, cauth) VALUES ('auditor', 2, 'maker')"));
  // The same review object now succeeds, so the right is looked up at each audit and not kept from
  // its construction.
  EXPECT_EQ(review.Audit(Target(1), [] { return true; }), Outcome::Done);
  station_->master = true;
  // boss has no row in GL_mcodeauth; only the master setting can let this audit through.
  station_->user = QStringLiteral("boss");
  VoucherReview supervisor(*station_, said_, QStringLiteral("GL0204"));
  EXPECT_EQ(supervisor.Audit(Target(2), [] { return true; }), Outcome::Done);
  EXPECT_EQ(Stored(3, 2, "ccheck").toString(), QStringLiteral("boss"));
}

// The check after the read is not enough by itself: the write has to notice that the voucher
// changed in between.
TEST_P(VoucherReviewTest, AVoucherVoidedBetweenTheReadAndTheWriteIsRefusedNotAudited) {
  VoucherReview review(*station_, said_, QStringLiteral("GL0204"));
  // The validation runs between the read and the UPDATE: a station that does
  // not honour the lock voids the voucher there.
  const Outcome o = review.Audit(Target(1), [this] {
    // When this runs, the voucher has already been read as normal. An update by number alone would
    // now put an auditor on a void voucher.
    SetStored(3, 1, "iflag = 1");
    return true;
  });
  // Failed, not Refused: the rules had let the voucher pass, and it was the write that found it
  // changed.
  EXPECT_EQ(o, Outcome::Failed);
  EXPECT_EQ(said_.LastText(), VoucherReview::BusyText());
  EXPECT_TRUE(Stored(3, 1, "ccheck").isNull());
  // The void mark set by the other side survives the failed audit.
  EXPECT_EQ(Stored(3, 1, "iflag").toInt(), 1);
}

// Covers both halves of a clash: first the lock held by the other station stops the audit, then,
// with the lock free, the stored auditor does.
TEST_P(VoucherReviewTest, TwoStationsAuditingOneVoucherAuditItOnce) {
  DbConnection second;
  // A second connection to the same database, as another workstation would have.
  second.Open(ConnText());
  StationEnv other(second, QStringLiteral("PC2"));
  other.user = QStringLiteral("boss");
  // A separate recorder keeps the messages of the other station out of said_.
  RecordingReporter otherSaid;
  VoucherReview mine(*station_, said_, QStringLiteral("GL0204"));
  VoucherReview theirs(other, otherSaid, QStringLiteral("GL0204"));
  // The other station holds the voucher (it is auditing it right now).
  ASSERT_TRUE(other.LockVouch(3, QStringLiteral("记"), QStringLiteral("1"), QStringLiteral("GL0204"), {}));
  EXPECT_EQ(mine.Audit(Target(1), [] { return true; }), Outcome::Locked);
  EXPECT_TRUE(Stored(3, 1, "ccheck").isNull());
  // The argument false gives the lock back; it names the same period, type and number as the call
  // that took it.
  other.LockVouchNo(3, QStringLiteral("记"), QStringLiteral("1"), false, {});
  // This audit takes and returns the lock itself. The next call gets Refused rather than Locked,
  // which shows that it is free again.
  EXPECT_EQ(theirs.Audit(Target(1), [] { return true; }), Outcome::Done);
  // This station's bill still shows no auditor; the stored voucher decides.
  EXPECT_EQ(mine.Audit(Target(1), [] { return true; }), Outcome::Refused);
  EXPECT_EQ(said_.LastText(), QStringLiteral("已复核凭证不需再次复核"));
  EXPECT_EQ(Stored(3, 1, "ccheck").toString(), QStringLiteral("boss"));
  // In a batch the same voucher counts as audited before.
  const VoucherReview::Batch b = mine.BatchAudit(List().mid(0, 1));
  // The batch counts it as audited before and not as a failure, although the single audit refuses
  // it.
  EXPECT_EQ(b.already, 1);
  EXPECT_EQ(b.succeeded, 0);
}

// Makes the list stale in five different ways and expects each voucher to be judged by its stored
// state at the time of the batch.
TEST_P(VoucherReviewTest, BatchAuditDecidesOnTheStoredVouchersNotTheStaleList) {
  // Made by the auditor himself, so the batch must turn it down with 同一人.
  Voucher2(3, 7, {{"cbill", "auditor"}});
  // Taken before the changes below; taken later, it would no longer hold vouchers 2 and 3.
  const QList<VouchListRow> list = List();  // 7 vouchers, none audited
  ASSERT_EQ(list.size(), 7);
  SetStored(3, 1, "iflag = 1");                  // voided since
  SetStored(3, 2, "ibook = 1");                  // posted since
  conn_.Execute("DELETE FROM GL_accvouch WHERE ino_id = 3");  // deleted since
  conn_.Execute("UPDATE GL_accvouch SET mc = 0 WHERE ino_id = 4 AND inid = 2");  // changed: unbalanced
  SetStored(3, 5, "ccheck = 'boss'");            // audited elsewhere
  RecordingReporter rep;
  VoucherReview review(*station_, rep, QStringLiteral("GL0204"));
  const VoucherReview::Batch b = review.BatchAudit(list);
  EXPECT_EQ(b.selected, 6);  // the deleted one is not counted
  EXPECT_EQ(b.already, 1);
  EXPECT_EQ(b.succeeded, 1);
  EXPECT_EQ(b.failed, 3);
  // One row for each voucher that was not audited now: date, type with a four-digit number, and
  // reason, separated by tabs. The audited voucher 6 and the deleted voucher 3 have none.
  EXPECT_EQ(b.rows, (QStringList{"2026.03.10\t记-0001\t已作废", "2026.03.10\t记-0002\t已记账",
                                 "2026.03.10\t记-0004\t凭证不合法", "2026.03.10\t记-0005\t已审核",
                                 "2026.03.10\t记-0007\t同一人"}));
  // The texts are compared to the letter, blanks inside the brackets included.
  EXPECT_EQ(b.summary, (QStringList{"本次共选择[ 6 ]张凭证进行审核", "原已审核凭证有[ 1 ]张",
                                    "本次审核成功的凭证有[ 1 ]张", "本次未能审核的凭证有[ 3 ]张"}));
  EXPECT_EQ(b.title, QStringLiteral("成批审核结果表"));
  EXPECT_TRUE(Stored(3, 1, "ccheck").isNull());
  EXPECT_EQ(Stored(3, 1, "iflag").toInt(), 1);
  EXPECT_TRUE(Stored(3, 2, "ccheck").isNull());
  // The batch validates too: with one credit set to 0 the voucher no longer balances and gets the
  // error mark.
  EXPECT_EQ(Stored(3, 4, "iflag").toInt(), 2);
  EXPECT_EQ(Stored(3, 6, "ccheck").toString(), QStringLiteral("auditor"));
  EXPECT_EQ(Stored(3, 5, "ccheck").toString(), QStringLiteral("boss"));
  // Two stored vouchers were altered by the batch: 4 received the error mark and 6 the auditor.
  EXPECT_EQ(b.changed.size(), 2);
  EXPECT_EQ(rep.progressLabels, QStringList{"正在成批审核凭证..."});
  // The progress display must be closed at the end, also when some vouchers were turned down.
  EXPECT_EQ(rep.openProgress, 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM gl_mvcontrol"), 0);
}

// One locked voucher must not stop the batch: 1 and 3 are audited, and 2 is listed with its
// reason.
TEST_P(VoucherReviewTest, BatchAuditReportsAVoucherAnotherStationHolds) {
  DbConnection second;
  second.Open(ConnText());
  StationEnv other(second, QStringLiteral("PC2"));
  // The other station keeps this lock for the whole batch; it is not given back in the test.
  ASSERT_TRUE(other.LockVouch(3, QStringLiteral("记"), QStringLiteral("2"), {}, {}));
  VoucherReview review(*station_, said_, QStringLiteral("GL0204"));
  const VoucherReview::Batch b = review.BatchAudit(List().mid(0, 3));
  EXPECT_EQ(b.succeeded, 2);
  EXPECT_EQ(b.failed, 1);
  EXPECT_EQ(b.rows, QStringList{"2026.03.10\t记-0002\t被别的用户锁定"});
  EXPECT_TRUE(Stored(3, 2, "ccheck").isNull());
  EXPECT_TRUE(said_.said.isEmpty());  // a batch shows nothing before its result
}

// The danger is a signature written from the list row, which still says normal and would overwrite
// the void mark.
TEST_P(VoucherReviewTest, BatchSignatureNeverUnvoidsAVoucherVoidedAfterTheListWasBuilt) {
  // The list comes first, so its rows know neither the void mark nor the signature set next.
  const QList<VouchListRow> list = List().mid(0, 3);
  SetStored(3, 1, "iflag = 1");  // the list row still says normal
  SetStored(3, 2, "ccashier = 'cash'");
  VoucherReview review(*station_, said_, QStringLiteral("GL0203"));
  const VoucherReview::Batch b = review.BatchSign(list);
  EXPECT_EQ(Stored(3, 1, "iflag").toInt(), 1);
  EXPECT_TRUE(Stored(3, 1, "ccashier").isNull());
  EXPECT_EQ(Stored(3, 3, "ccashier").toString(), QStringLiteral("auditor"));
  // The total leaves out the voucher signed before: one signed now and one failed make 2, although
  // three were handed over. The batch audit counts its vouchers audited before in the total.
  EXPECT_EQ(b.summary, (QStringList{"本次共选择[ 2 ]张凭证进行签字", "原已签字凭证有[ 1]张",
                                    "本次签字成功的凭证有[ 1 ]张", "本次未能签字的凭证有[ 1 ]张"}));
  EXPECT_EQ(b.rows, (QStringList{"2026.03.10\t记-0001\t已作废", "2026.03.10\t记-0002\t已签字"}));
}

// Only a mark bearing the operator's own name may go. The two batches run one after the other on
// the same list and must not disturb each other's column.
TEST_P(VoucherReviewTest, BatchCancelsRemoveOnlyTheOperatorsOwnMarks) {
  const QList<VouchListRow> list = List().mid(0, 4);
  SetStored(3, 1, "ccheck = 'auditor', ccashier = 'auditor'");
  SetStored(3, 2, "ccheck = 'boss', ccashier = 'boss'");
  SetStored(3, 3, "ccheck = 'auditor', ibook = 1");  // posted since: stays audited
  conn_.Execute("DELETE FROM GL_accvouch WHERE ino_id = 4");
  VoucherReview review(*station_, said_, QStringLiteral("GL0204"));
  const VoucherReview::Batch audit = review.BatchCancelAudit(list);
  // Here the total is the length of the list, so the deleted voucher 4 counts among the 4 but
  // appears neither as a success nor as a failure.
  EXPECT_EQ(audit.summary, (QStringList{"本次共选择[ 4 ]张凭证进行取消审核", "原未审核凭证有[ 0]张",
                                        "本次取消成功的凭证有[ 1 ]张", "本次未能取消审核的凭证有[ 2 ]张"}));
  EXPECT_EQ(audit.rows, (QStringList{"2026.03.10\t记-0002\t应由本人取消审核", "2026.03.10\t记-0003\t已记账"}));
  EXPECT_TRUE(Stored(3, 1, "ccheck").isNull());
  EXPECT_EQ(Stored(3, 2, "ccheck").toString(), QStringLiteral("boss"));
  EXPECT_EQ(Stored(3, 3, "ccheck").toString(), QStringLiteral("auditor"));
  // Voucher 1 still has its signature at this point, so cancelling the audit has left it alone.
  const VoucherReview::Batch sign = review.BatchCancelSign(list);
  EXPECT_EQ(sign.succeeded, 1);
  // Voucher 3 has no signature to cancel. It is posted as well, yet it counts here and gets no
  // row.
  EXPECT_EQ(sign.already, 1);
  EXPECT_EQ(sign.rows, QStringList{"2026.03.10\t记-0002\t应由本人取消签字"});
  EXPECT_TRUE(Stored(3, 1, "ccashier").isNull());
  EXPECT_EQ(Stored(3, 2, "ccashier").toString(), QStringLiteral("boss"));
}

// Stands in for the login that hands out named locks: it answers as the test wishes and records
// the calls in order, as id:1 for taking and id:0 for giving back.
class NamedLockLogin : public VoucherLogin {
 public:
  bool TaskRequest(const QString& id, bool take, QString*) override {
    calls << QStringLiteral("%1:%2").arg(id).arg(take ? 1 : 0);
    // Giving back succeeds whatever grant says; only taking can be denied.
    return !take || grant;
  }
  bool grant = true;
  QStringList calls;
};

// CompareAudit and ListCancelAudit ask for a named lock first. If it is denied they end as Failed
// with the busy text and leave the voucher as it is.
TEST_P(VoucherReviewTest, ListCancelAndCompareAuditHoldTheNamedLockAroundTheWrite) {
  NamedLockLogin login;
  VoucherReview review(*station_, said_, QStringLiteral("GL0204"));
  EXPECT_EQ(review.CompareAudit(Target(1), login), Outcome::Done);
  // Exactly one request to take and one to give back, in this order. Checked at once, because
  // calls is not cleared and grows with the later commands.
  EXPECT_EQ(login.calls, (QStringList{"SYSLOCK4:1", "SYSLOCK4:0"}));
  EXPECT_EQ(Stored(3, 1, "ccheck").toString(), QStringLiteral("auditor"));
  login.grant = false;
  EXPECT_EQ(review.ListCancelAudit(Target(1), login), Outcome::Failed);
  EXPECT_EQ(said_.LastText(), VoucherReview::BusyText());
  // The audit from the first command is still there, so nothing was written without the lock.
  EXPECT_EQ(Stored(3, 1, "ccheck").toString(), QStringLiteral("auditor"));
  login.grant = true;
  EXPECT_EQ(review.ListCancelAudit(Target(1), login), Outcome::Done);
  EXPECT_TRUE(Stored(3, 1, "ccheck").isNull());
  // The compare audit refuses the maker as the single audit does.
  EXPECT_EQ(review.CompareAudit(Target(2, QStringLiteral("auditor")), login), Outcome::Refused);
  // The target names the auditor as maker, although the stored voucher was made under another
  // name; the refusal shows that the maker on the bill counts as well.
  EXPECT_EQ(said_.LastText(), QStringLiteral("制单人与审核人不能同为一人"));
}

}  // namespace
