// What the voucher component holds in the login's task registry and in the
// voucher locks when a run meets a failure: the entry task the renumbering
// hands back and takes again, and the named lock and voucher locks of the
// review commands. Each case checks the registry's rows and holder counts
// afterwards, that nothing was given back without a take, that another
// station can take what this one held, and what the operator was told.
#include <gtest/gtest.h>

#include <QDate>
#include <functional>
#include <memory>
#include <optional>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/LoginSession.h"
#include "outside/SysDb.h"
#include "outside/ZwMainCommon.h"
#include "support/ProgramLogin.h"
#include "support/TestAccountSet.h"
#include "support/TestEngines.h"
#include "voucher/LedgerVoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherQuery.h"
#include "voucher/VoucherReview.h"
#include "voucher/clsPZ.h"
#include "voucher/ui/frmPz.h"

namespace {

using Outcome = VoucherReview::Outcome;

// Records what the operator is told; `onAsk` and `onShow` run once, at the
// first question and at the first message after they are set: the moments
// a test causes or ends a fault in the middle of a run.
class FaultReporter : public RecordingReporter {
 public:
  std::function<void()> onAsk, onShow;
  void Show(Icon icon, const QString& caption, const QString& text) override {
    RecordingReporter::Show(icon, caption, text);
    runOnce(onShow);
  }
  bool Ask(const QString& caption, const QString& text) override {
    runOnce(onAsk);
    return RecordingReporter::Ask(caption, text);
  }

 private:
  static void runOnce(std::function<void()>& fn) {
    if (!fn) return;
    const auto f = std::move(fn);
    fn = nullptr;
    f();
  }
};

class TaskHoldsTest : public EngineTest {
 protected:
  void SetUp() override {
    set_.emplace(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
    for (const char* id : {"GL0201", "GL0202", "GL0204"})
      set_->withGrant(set_->plain().id, QString::fromLatin1(id));
    set_->withOption(QStringLiteral("GL"), QStringLiteral("bProofVert"), QStringLiteral("True"));
    programlogin::LogIn(*set_, 3, 10, &set_->plain());
    if (HasFatalFailure()) return;
    // Another station: the supervisor's login and ledger environment.
    const QString sup = set_->supervisor().id;
    other_ = std::make_unique<LoginSession>();
    int result = 0;
    other_->Login(QStringLiteral("GL"), sup, set_->portalToken(sup), set_->accId(),
                  QString::number(set_->year()), Day().toString(Qt::ISODate), QString(), result);
    ASSERT_EQ(result, -1) << other_->ErrDescription().toStdString();
    otherEnv_ = std::make_unique<LedgerEnv>();
    otherEnv_->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), sup, Day());
    messages_ = std::make_unique<VoucherMessages>(said_);
    env_ = std::make_unique<LedgerVoucherEnv>(*ZwMain::gLedgerEnv, messages_.get());
    login_ = std::make_unique<SessionVoucherLogin>(*ZwMain::gLoginSession);
  }
  void TearDown() override {
    clsPZ::UnregisterWindow(PzMode::Fill);
    login_.reset();
    env_.reset();
    messages_.reset();
    otherEnv_.reset();
    other_.reset();
    programlogin::LogOut();
    set_.reset();
  }

  QDate Day() const { return QDate(set_->year(), 3, 10); }
  DbConnection& Acc() { return ZwMain::gLedgerEnv->Conn(); }
  LoginSession& Session() { return *ZwMain::gLoginSession; }

  // An unposted 转 voucher of March made by `maker`, two lines.
  void Voucher(int no, const QString& maker, const QVariant& ccheck = {}) {
    for (int inid : {1, 2})
      Acc().Execute(
          QStringLiteral(
              "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
              "idoc, cbill, ccheck, cdigest, ccode, md, mc) VALUES (0, 3, '转', 3, ?, ?, ?, 0, ?, ?, "
              "'转账', ?, ?, ?)"),
          {no, inid, Day(), maker, ccheck, inid == 1 ? QStringLiteral("1221") : QStringLiteral("4001"),
           inid == 1 ? 1000000 : 0, inid == 2 ? 1000000 : 0});
  }
  // Vouchers 1 and 3 of March, every question answered Yes.
  void GappedMarch() {
    Voucher(1, QStringLiteral("主管"));
    Voucher(3, QStringLiteral("主管"));
    said_.defaultAnswer = true;
  }
  QStringList Numbers() {
    QStringList out;
    auto rs = Acc().OpenRecordset(
        QStringLiteral("SELECT ino_id FROM GL_accvouch WHERE inid = 1 AND iperiod = 3 ORDER BY ino_id"));
    for (; !rs->Eof(); rs->MoveNext()) out << rs->Fields(0).toString();
    return out;
  }
  ReviewTarget Target(int no, const QString& maker) {
    ReviewTarget t;
    t.iperiod = 3;
    t.isignseq = 3;
    t.ino_id = no;
    t.csign = QStringLiteral("转");
    t.cbill = maker;
    t.dbill_date = Day().toString(Qt::ISODate);
    return t;
  }
  int VoucherLockRows() { return Acc().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_mvcontrol")).toInt(); }
  // Whether the other station can take `id` now (given back at once).
  bool OtherTakes(const QString& id) {
    bool ok = false;
    other_->TaskRequest(id, -1, 0, ok);
    other_->ClearError();
    if (ok) {
      bool released = false;
      other_->TaskRequest(id, 0, 0, released);
    }
    return ok;
  }
  // Whether the other station can lock voucher 转-`no` of March now.
  bool OtherLocks(int no) {
    const QString n = QString::number(no);
    if (!otherEnv_->LockVouch(3, QStringLiteral("转"), n, QStringLiteral("GL0204"), QString())) return false;
    otherEnv_->LockVouchNo(3, QStringLiteral("转"), n, false, QString());
    return true;
  }
  // Nothing held by this login any more, nothing given back that it did not
  // hold, and the other station takes the functions and the named lock.
  void ExpectNothingHeld() {
    EXPECT_EQ(programlogin::HeldTasks(*set_), QStringList());
    for (const char* id : {"GL0201", "GL0202", "SYSLOCK4"})
      EXPECT_EQ(Session().TaskHolders(QString::fromLatin1(id)), 0) << id;
    EXPECT_EQ(Session().UnheldReleases(), 0);
    EXPECT_TRUE(OtherTakes(QStringLiteral("GL0202")));
    EXPECT_TRUE(OtherTakes(QStringLiteral("SYSLOCK4")));
  }

  // 填制凭证 as the menu starts it (the component takes GL0201 and gives it
  // back when its window ends), with 整理凭证 run on March in the window.
  // `during` runs inside the renumbering's run, with the window and the
  // registry as they are then. Answers whether the window was still open
  // when the renumbering returned.
  bool RenumberInEntryWindow(const std::function<void()>& during = {}) {
    bool open = false;
    clsPZ::RegisterWindow(PzMode::Fill, [&](clsPZ& pz, VoucherTask& task) {
      frmPz w(*pz.zzSys(), pz.Messages(), task);
      w.SetLogin(pz.zzLogin());
      w.SetLoginDate(Day());
      if (!w.OpenByState()) return;
      w.show();
      heldInWindow_ = programlogin::HeldTasks(*set_);
      said_.onAsk = [&] {
        heldWhileRenumbering_ = programlogin::HeldTasks(*set_);
        if (during) during();
      };
      // As the window's command runs it: a database failure that comes out
      // is shown and the window goes on.
      try {
        w.RenumberMonth(3, [](const auto&) { return QList<bool>(); });
      } catch (const DbError& e) {
        escaped_ = e.Text();
      }
      open = w.isVisible();
      if (restore_) restore_();
      w.close();
    });
    clsPZ pz;
    pz.setZzSys(env_.get());
    pz.setZzLogin(login_.get());
    pz.setMessages(messages_.get());
    pz.StartUpPz(QStringLiteral("GL"), QStringLiteral("GL0201"), clsPZ::Pz_ZD, QStringLiteral("CN"));
    return open;
  }

  std::optional<TestAccountSet> set_;
  std::unique_ptr<LoginSession> other_;
  std::unique_ptr<LedgerEnv> otherEnv_;
  FaultReporter said_;
  std::unique_ptr<VoucherMessages> messages_;
  std::unique_ptr<LedgerVoucherEnv> env_;
  std::unique_ptr<SessionVoucherLogin> login_;
  QStringList heldInWindow_, heldWhileRenumbering_;
  QString escaped_;
  std::function<void()> restore_;
};

INSTANTIATE_TEST_SUITE_P(Engines, TaskHoldsTest, kTestEngines, TestEngineName);

TEST_P(TaskHoldsTest, ARenumberingHoldsItsTaskInPlaceOfTheEntryTaskAndGivesEachBackOnce) {
  GappedMarch();
  EXPECT_TRUE(RenumberInEntryWindow());
  EXPECT_EQ(heldInWindow_, QStringList{QStringLiteral("GL0201")});
  EXPECT_EQ(heldWhileRenumbering_, QStringList{QStringLiteral("GL0202")});
  EXPECT_EQ(Numbers(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
  EXPECT_EQ(escaped_, QString());
  ExpectNothingHeld();
}

// The operator's right to enter vouchers is taken away on another station
// while the renumbering runs: the entry task cannot be taken back, the
// window says why and closes, and nothing gives the entry task back again.
TEST_P(TaskHoldsTest, AnEntryTaskThatCannotBeTakenBackClosesTheWindowAndIsNotGivenBackTwice) {
  GappedMarch();
  EXPECT_FALSE(RenumberInEntryWindow([this] {
    SysDb::RevokeRight(set_->sys(), set_->accId(), set_->plain().id, QStringLiteral("GL0201"), set_->year());
  }));
  EXPECT_EQ(Numbers(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
  EXPECT_TRUE(said_.Texts().contains(QStringLiteral("您没有执行[填制凭证]功能的权限！")))
      << said_.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(escaped_, QString());
  ExpectNothingHeld();
}

// The month's vouchers cannot be read when the gaps are to be closed (the
// table is gone for the moment): the operator is told, the renumbering task
// goes back, the entry task is taken back, and the window goes on.
TEST_P(TaskHoldsTest, ARenumberingThatFailsMidwayGivesItsTaskBackAndTakesTheEntryTaskAgain) {
  GappedMarch();
  bool away = false;
  restore_ = [this, &away] {
    if (!away) return;
    away = false;
    Acc().Execute(QStringLiteral("ALTER TABLE GL_accvouch_away RENAME TO GL_accvouch"));
  };
  // Back as soon as the failure has been told, so that the month shows again.
  const bool open = RenumberInEntryWindow([this, &away] {
    Acc().Execute(QStringLiteral("ALTER TABLE GL_accvouch RENAME TO GL_accvouch_away"));
    away = true;
    said_.onShow = restore_;
  });
  EXPECT_TRUE(open);
  EXPECT_EQ(escaped_, QString());
  EXPECT_TRUE(said_.Texts().filter(QStringLiteral("整理断号失败！")).size() == 1)
      << said_.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Numbers(), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
  ExpectNothingHeld();
}

// The compare audit and the list's cancel of audit hold the named lock
// around their write; a write the database refuses is rolled back, the
// operator is told the busy text, and the lock and the voucher lock
// are free for another station at once.
TEST_P(TaskHoldsTest, AReviewWriteThatFailsGivesTheNamedLockAndTheVoucherLockBack) {
  Voucher(1, QStringLiteral("主管"));
  Voucher(2, QStringLiteral("主管"), ZwMain::gLedgerEnv->User().UserName);
  // Audit by maker is on: this operator may audit the supervisor's vouchers.
  Acc().Execute(QStringLiteral("INSERT INTO GL_mcodeauth (iType, cauth, UserName) VALUES (2, ?, ?)"),
                {QStringLiteral("主管"), ZwMain::gLedgerEnv->User().UserName});
  RefuseUpdates(Acc(), QStringLiteral("GL_accvouch"), QStringLiteral("凭证表暂不能修改"));
  VoucherReview review(*env_, said_, QStringLiteral("GL0204"));
  EXPECT_EQ(review.CompareAudit(Target(1, QStringLiteral("主管")), *login_), Outcome::Failed);
  EXPECT_EQ(said_.LastText(), VoucherReview::BusyText());
  EXPECT_EQ(review.ListCancelAudit(Target(2, QStringLiteral("主管")), *login_), Outcome::Failed);
  EXPECT_EQ(said_.LastText(), VoucherReview::BusyText());
  EXPECT_TRUE(
      Acc().Scalar(QStringLiteral("SELECT ccheck FROM GL_accvouch WHERE ino_id = 1 AND inid = 1")).isNull());
  EXPECT_EQ(
      Acc().Scalar(QStringLiteral("SELECT ccheck FROM GL_accvouch WHERE ino_id = 2 AND inid = 2")).toString(),
      ZwMain::gLedgerEnv->User().UserName);
  EXPECT_EQ(VoucherLockRows(), 0);
  EXPECT_TRUE(OtherLocks(1));
  EXPECT_TRUE(OtherLocks(2));
  ExpectNothingHeld();
}

// A batch audit whose decision cannot read the maker rights (audit by maker
// is on, the rights table is gone for the moment): the vouchers are reported
// as not updated, nothing is written, and their voucher locks go back with
// the chunk, so that another station can work on them.
TEST_P(TaskHoldsTest, ABatchWhoseDecisionFailsReportsTheVouchersAndGivesTheirLocksBack) {
  ASSERT_TRUE(env_->Options().ProofVert);
  Voucher(1, QStringLiteral("主管"));
  Voucher(2, QStringLiteral("主管"));
  VouchQueryCond c;
  c.month = 3;
  const QList<VouchListRow> rows = VoucherQuery::Search(Acc(), c);
  ASSERT_EQ(rows.size(), 2);
  Acc().Execute(QStringLiteral("ALTER TABLE GL_mcodeauth RENAME TO GL_mcodeauth_away"));
  VoucherReview review(*env_, said_, QStringLiteral("GL0204"));
  VoucherReview::Batch b;
  try {
    b = review.BatchAudit(rows);
  } catch (const DbError& e) {
    ADD_FAILURE() << "the batch let the failure out: " << e.Text().toStdString();
  }
  Acc().Execute(QStringLiteral("ALTER TABLE GL_mcodeauth_away RENAME TO GL_mcodeauth"));
  EXPECT_EQ(b.failed, 2);
  EXPECT_EQ(b.succeeded, 0);
  EXPECT_EQ(b.rows.size(), 2);
  for (const QString& r : b.rows) EXPECT_TRUE(r.endsWith(QStringLiteral("\t暂不能更新"))) << r.toStdString();
  EXPECT_EQ(Acc().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccheck IS NOT NULL")).toInt(),
            0);
  EXPECT_EQ(VoucherLockRows(), 0);
  EXPECT_TRUE(OtherLocks(1));
  EXPECT_TRUE(OtherLocks(2));
  ExpectNothingHeld();
}

}  // namespace
