// Closing a month and its undo on posted books: what refuses a closing, a
// month closed on one station refusing every change from another, the
// supervisor's undo, and a closing killed between its statements.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>
#include <atomic>
#include <csignal>
#include <future>
#include <thread>
#include <unistd.h>

#include "ReconFixture.h"
#include "outside/MonthGuard.h"
#include "outside/PasswordAttempts.h"
#include "periodend/MonthEnd.h"
#include "posting/Posting.h"
#include "voucher/LedgerVoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherReview.h"
#include "voucher/VoucherStore.h"
#include "voucher/VoucherTask.h"

namespace {

using MonthEnd::Result;

bool Contains(const MonthEnd::WorkReport& r, const QString& text) {
  for (const MonthEnd::ReportLine& l : r.lines)
    if (l.text.contains(text)) return true;
  return false;
}

int ClosedFlag(DbConnection& conn, int month) {
  return conn.Scalar(QStringLiteral("SELECT bflag FROM GL_mend WHERE iperiod = ?"), {month}).toInt();
}

// A second station: its own connections to both databases.
struct Station {
  explicit Station(TestAccountSet& set) {
    sys.Open(set.sys().Name());
    env.Init(&sys, set.accConnText(), set.accId(), set.year(), set.supervisor().id, QDate(set.year(), 1, 25));
  }
  DbConnection sys;
  LedgerEnv env;
};

using MonthEndTest = ReconTest;

TEST_P(MonthEndTest, WorkCheckPassesAgreeingBooksAndRefusesUnpostedOrUnbalanced) {
  AddMonth(1);
  Post(1);
  mduDUIZ::Recon recon(Env(), reporter_, mduDUIZ::Caller::Closing);
  recon.BeginRun();
  MonthEnd::WorkReport ok = MonthEnd::WorkCheck(Env(), recon, 1);
  EXPECT_TRUE(ok.passed);
  EXPECT_TRUE(Contains(ok, QStringLiteral("总账与明细账平衡")));
  EXPECT_TRUE(Contains(ok, QStringLiteral("本月工作量 共6张凭证 共 12 条分录")));
  EXPECT_EQ(ok.finalText, QStringLiteral("对账完毕"));

  // One unposted voucher and one void one: two lines, and the month fails.
  AddVoucher(1, QStringLiteral("付"), {{.code = QStringLiteral("660202"), .md = 10, .dept = QStringLiteral("02")},
                                       {.code = QStringLiteral("1001"), .mc = 10}});
  InsertVoucher(conn(), 1, QStringLiteral("付"), {{.code = QStringLiteral("1001"), .mc = 5}}, {.iflag = 1});
  recon.BeginRun();
  MonthEnd::WorkReport unposted = MonthEnd::WorkCheck(Env(), recon, 1);
  EXPECT_FALSE(unposted.passed);
  EXPECT_EQ(unposted.lines.value(0).text, QStringLiteral("本月未记账凭证 共2张凭证"));
  EXPECT_TRUE(Contains(unposted, QStringLiteral("号 (作废凭证)")));
  EXPECT_EQ(MonthEnd::CloseMonth(Env(), nullptr, 1, reporter_), Result::Refused);
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("本月还有未记账凭证，不能结账！"));
  EXPECT_EQ(ClosedFlag(conn(), 1), 0);

  // Posted books whose grade-1 balances no longer add up.
  conn().Execute(QStringLiteral("DELETE FROM GL_accvouch WHERE ibook = 0"));
  conn().Execute(QStringLiteral("UPDATE GL_accsum SET me = me + 10000 WHERE ccode = '1001' AND iperiod = 1"));
  recon.BeginRun();
  MonthEnd::WorkReport unbalanced = MonthEnd::WorkCheck(Env(), recon, 1);
  EXPECT_FALSE(unbalanced.passed);
  EXPECT_TRUE(Contains(unbalanced, QStringLiteral("试算结果不平衡")));
}

TEST_P(MonthEndTest, AnotherModuleInUseThatHasNotClosedTheMonthHoldsClosingUp) {
  set_->withOption(QStringLiteral("FA"), QStringLiteral("dStartDate"), QStringLiteral("2025-01-01"));
  set_->withOption(QStringLiteral("WA"), QStringLiteral("dWAStartDate"), QStringLiteral("2025-06-01"));
  AddMonth(1);
  Post(1);
  mduDUIZ::Recon recon(Env(), reporter_, mduDUIZ::Caller::Closing);
  recon.BeginRun();
  MonthEnd::WorkReport r = MonthEnd::WorkCheck(Env(), recon, 1);
  EXPECT_TRUE(r.passed);
  EXPECT_FALSE(r.othersClosed);
  EXPECT_EQ(r.lines.last().text, QStringLiteral("　　固定资产系统：本月未结账"));  // payroll starts in June
  conn().Execute(QStringLiteral("UPDATE GL_mend SET bflag_FA = 1 WHERE iperiod = 1"));
  r = MonthEnd::WorkCheck(Env(), recon, 1);
  EXPECT_TRUE(r.othersClosed);
  EXPECT_EQ(r.lines.last().text, QStringLiteral("　　所有其它系统本月均已结账"));
}

TEST_P(MonthEndTest, ClosingOrderAndTheCalendarFollowTheDatabase) {
  AddMonth(1);
  Post(1);
  EXPECT_EQ(MonthEnd::CloseMonth(Env(), nullptr, 2, reporter_), Result::Refused);
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("上月未结账，本月不能结账！"));
  ASSERT_EQ(MonthEnd::CloseMonth(Env(), nullptr, 1, reporter_), Result::Done);
  EXPECT_TRUE(Env().Periods().Closed(0));
  EXPECT_EQ(MonthEnd::ReadState(conn()).firstOpen, 2);
  // Another station that still believes month 1 open is told the truth.
  auto station = std::make_unique<Station>(*set_);
  LedgerEnv* other = &station->env;
  EXPECT_EQ(MonthEnd::CloseMonth(*other, nullptr, 1, reporter_), Result::Refused);
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("本月已结账，不用再结账！"));
  EXPECT_TRUE(other->Periods().Closed(0));
}

TEST_P(MonthEndTest, AMonthWithoutItsRowCountsAsOpenForTheClosingOfALaterMonth) {
  // The state reads a month without its GL_mend row as open; closing must
  // see it so too, or a later month closes over an open one.
  AddMonth(1);
  Post(1);
  ASSERT_EQ(MonthEnd::CloseMonth(Env(), nullptr, 1, reporter_), Result::Done);
  conn().Execute(QStringLiteral("DELETE FROM GL_mend WHERE iperiod = 2"));
  EXPECT_EQ(MonthEnd::ReadState(conn()).firstOpen, 2);
  EXPECT_EQ(MonthEnd::CloseMonth(Env(), nullptr, 3, reporter_), Result::Refused);
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("上月未结账，本月不能结账！"));
  EXPECT_EQ(ClosedFlag(conn(), 3), 0);
  // Month 2 itself closes, its row written anew, and then month 3.
  ASSERT_EQ(MonthEnd::CloseMonth(Env(), nullptr, 2, reporter_), Result::Done);
  EXPECT_EQ(ClosedFlag(conn(), 2), 1);
  EXPECT_EQ(MonthEnd::CloseMonth(Env(), nullptr, 3, reporter_), Result::Done);
}

TEST_P(MonthEndTest, AMonthClosedOnOneStationRefusesSaveAuditAndPostingOnAnother) {
  AddMonth(1);
  Post(1);
  auto station = std::make_unique<Station>(*set_);
  LedgerEnv* other = &station->env;
  ASSERT_EQ(MonthEnd::CloseMonth(Env(), nullptr, 1, reporter_), Result::Done);

  // A voucher saved into month 1 by the other station.
  RecordingReporter said;
  VoucherMessages msg(said);
  LedgerVoucherEnv venv(*other, &msg);
  VoucherTask task;
  task.CurAuthId = QStringLiteral("GL0201");
  task.EditState = EditMode::New;
  Voucher v;
  v.head.csign = QStringLiteral("收");
  v.head.isignseq = 1;
  v.head.iperiod = 1;
  v.head.dbill_date = QStringLiteral("%1.01.20").arg(set_->year());
  v.head.cbill = other->User().UserName;
  for (int i = 0; i < 2; ++i) {
    VoucherEntry e;
    e.ccode = i == 0 ? QStringLiteral("1001") : QStringLiteral("6001");
    (i == 0 ? e.md : e.mc) = Money::FromYuan(50);
    e.cdigest = QStringLiteral("收款");
    e.inid = i + 1;
    v.entries << e;
  }
  const int before = conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")).toInt();
  VoucherStore store(venv, msg, task);
  EXPECT_FALSE(store.SavePz(v));
  EXPECT_EQ(said.LastText(), QStringLiteral("1月已结账，不能修改！"));
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")).toInt(), before);

  // An unaudited voucher left in the month: its audit is refused.
  const int no = AddVoucher(1, QStringLiteral("转"), {{.code = QStringLiteral("1403"), .md = 1},
                                                     {.code = QStringLiteral("100201"), .mc = 1}});
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET ccheck = NULL WHERE iperiod = 1 AND csign = '转' AND ino_id = ?"),
                 {no});
  ReviewTarget t;
  t.iperiod = 1;
  t.csign = QStringLiteral("转");
  t.isignseq = 3;
  t.ino_id = no;
  t.cbill = QStringLiteral("王会计");
  VoucherReview review(venv, said, QStringLiteral("GL0203"));
  EXPECT_NE(review.Audit(t, [] { return true; }), VoucherReview::Outcome::Done);
  EXPECT_TRUE(conn().Scalar(QStringLiteral("SELECT ccheck FROM GL_accvouch WHERE iperiod = 1 AND csign = '转' AND "
                                           "ino_id = ? AND inid = 1"),
                            {no})
                  .isNull());

  // Posting the month from the other station.
  jiz::PostRequest req;
  req.period = 1;
  req.loginYear = req.startYear = set_->year();
  req.startPeriod = 1;
  EXPECT_EQ(jiz::PostVouchers(other->Conn(), req, said), jiz::PostResult::MonthClosed);
}

TEST_P(MonthEndTest, SupervisorUndoesOnlyTheLastClosingWithTheRightPassword) {
  AddMonth(1);
  Post(1);
  ASSERT_EQ(MonthEnd::CloseMonth(Env(), nullptr, 1, reporter_), Result::Done);
  ASSERT_EQ(MonthEnd::CloseMonth(Env(), nullptr, 2, reporter_), Result::Done);
  EXPECT_EQ(MonthEnd::UndoRefusal(Env(), 1), QStringLiteral("只能取消最后一个已结账月份的结账标志! "));
  EXPECT_EQ(MonthEnd::UndoRefusal(Env(), 3), QStringLiteral("只能取消最后一个已结账月份的结账标志! "));
  Env().User().IsMaster = false;
  EXPECT_EQ(MonthEnd::UndoRefusal(Env(), 2), QStringLiteral("非主管不能取消结账!"));
  Env().User().IsMaster = true;

  int tries = 0;
  PasswordAttempts attempts([&](const QString& typed) {
    ++tries;
    return typed == set_->supervisor().password;
  });
  EXPECT_EQ(MonthEnd::UndoClose(Env(), nullptr, 2, attempts, QStringLiteral("wrong"), reporter_), Result::Refused);
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("口令不对，您不能取消结账!"));
  EXPECT_EQ(ClosedFlag(conn(), 2), 1);
  EXPECT_EQ(MonthEnd::UndoClose(Env(), nullptr, 2, attempts, set_->supervisor().password, reporter_), Result::Done);
  EXPECT_EQ(ClosedFlag(conn(), 2), 0);
  EXPECT_FALSE(Env().Periods().Closed(1));
  EXPECT_EQ(MonthEnd::ReadState(conn()).firstOpen, 2);
  // Two more wrong passwords make three: the function is refused from then on.
  MonthEnd::UndoClose(Env(), nullptr, 1, attempts, QStringLiteral("x"), reporter_);
  EXPECT_EQ(MonthEnd::UndoClose(Env(), nullptr, 1, attempts, QStringLiteral("y"), reporter_), Result::Refused);
  EXPECT_EQ(MonthEnd::UndoClose(Env(), nullptr, 1, attempts, set_->supervisor().password, reporter_), Result::Refused);
  EXPECT_EQ(ClosedFlag(conn(), 1), 1);
  EXPECT_EQ(tries, 4);
}

// Waits up to `ms` for `flag`.
void AwaitFlag(const std::atomic<bool>& flag, int ms) {
  for (QDeadlineTimer limit(ms); !flag.load() && !limit.hasExpired();) QThread::msleep(10);
}

// A voucher saved on another station while the closing runs: the saving
// station found the month open and holds it until it commits. The closing
// must wait for it and then see the voucher; it once decided on what was
// stored when its statement began (a server's statement snapshot) and closed
// the month over the new unposted voucher.
TEST_P(MonthEndTest, AClosingWaitsForAVoucherSavedMeanwhileAndThenRefuses) {
  AddMonth(1);
  Post(1);
  std::atomic<bool> deciding{false};
  Result result = Result::Failed;
  QString said;
  {
    DbTransaction tx(conn());
    MonthGuard::Refuse(conn(), 1);
    InsertVoucher(conn(), 1, QStringLiteral("付"),
                  {{.code = QStringLiteral("660201"), .md = 10, .dept = QStringLiteral("01")},
                   {.code = QStringLiteral("1001"), .mc = 10}});
    std::thread closer([&] {
      Station st(*set_);
      RecordingReporter r;
      result = MonthEnd::CloseMonth(st.env, nullptr, 1, r, [&](int step) {
        if (step == 2) deciding = true;
      });
      said = r.LastText();
    });
    // On a server the closing gets as far as its decision and waits there
    // (waited for however loaded the machine is); on a file database it
    // waits for the write lock before it begins, and the flag never comes.
    AwaitFlag(deciding, GetParam() == TestEngine::Postgres ? 30000 : 1000);
    QThread::msleep(300);
    tx.Commit();
    closer.join();
  }
  EXPECT_EQ(result, Result::Refused);
  EXPECT_EQ(said, QStringLiteral("本月还有未记账凭证，不能结账！"));
  EXPECT_EQ(ClosedFlag(conn(), 1), 0);
}

// The supervisor on one station undoes month 1 while another station closes
// month 2. Each once checked only the other's month as stored when it began,
// so both went through and left month 2 closed over an open month 1. Now
// they take turns: the undo comes second and is refused.
TEST_P(MonthEndTest, AnUndoWhileTheNextMonthClosesOnAnotherStationIsRefused) {
  AddMonth(1);
  Post(1);
  ASSERT_EQ(MonthEnd::CloseMonth(Env(), nullptr, 1, reporter_), Result::Done);
  Result closed = Result::Failed, undone = Result::Failed;
  QString undoSaid;
  std::future<void> undo;
  std::thread closer([&] {
    Station st(*set_);
    SilentReporter quiet;
    closed = MonthEnd::CloseMonth(st.env, nullptr, 2, quiet, [&](int step) {
      if (step != 3) return;
      // Month 2 is updated, not yet committed: the undo starts now.
      undo = std::async(std::launch::async, [&] {
        Station other(*set_);
        other.env.User().IsMaster = true;
        RecordingReporter r;
        PasswordAttempts yes([](const QString&) { return true; });
        undone = MonthEnd::UndoClose(other.env, nullptr, 1, yes, QStringLiteral("p"), r);
        undoSaid = r.LastText();
      });
      undo.wait_for(std::chrono::milliseconds(1000));
    });
  });
  closer.join();
  ASSERT_TRUE(undo.valid());
  undo.wait();
  EXPECT_EQ(closed, Result::Done);
  EXPECT_EQ(undone, Result::Refused);
  EXPECT_EQ(undoSaid, QStringLiteral("只能取消最后一个已结账月份的结账标志! "));
  EXPECT_EQ(ClosedFlag(conn(), 1), 1);
  EXPECT_EQ(ClosedFlag(conn(), 2), 1);
}

// The process is killed at each hook between the statements of closing and
// of its undo: afterwards the month is wholly closed or wholly open, and the
// books still agree.
TEST_P(MonthEndTest, AClosingKilledBetweenItsStatementsLeavesTheMonthClosedOrOpen) {
  GTEST_FLAG_SET(death_test_style, "fast");
  AddMonth(1);
  Post(1);
  const QString connText = set_->accConnText();
  auto killAt = [](int at) {
    return [at](int step) {
      if (step == at) ::kill(::getpid(), SIGKILL);
    };
  };
  for (int at = 1; at <= 4; ++at) {
    SCOPED_TRACE(at);
    EXPECT_EXIT(
        {
          Station st(*set_);
          SilentReporter quiet;
          MonthEnd::CloseMonth(st.env, nullptr, 1, quiet, killAt(at));
          ::_exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    DbConnection fresh;
    fresh.Open(connText);
    EXPECT_EQ(ClosedFlag(fresh, 1), at == 4 ? 1 : 0);
    EXPECT_EQ(fresh.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_mend")).toInt(), 12);
  }
  for (int at = 1; at <= 4; ++at) {
    SCOPED_TRACE(at + 10);
    EXPECT_EXIT(
        {
          Station st(*set_);
          LedgerEnv* env = &st.env;
          env->User().IsMaster = true;
          SilentReporter quiet;
          PasswordAttempts yes([](const QString&) { return true; });
          MonthEnd::UndoClose(*env, nullptr, 1, yes, QStringLiteral("p"), quiet, killAt(at));
          ::_exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    DbConnection fresh;
    fresh.Open(connText);
    EXPECT_EQ(ClosedFlag(fresh, 1), at == 4 ? 0 : 1);
  }
  mduDUIZ::Recon recon(Env(), reporter_);
  recon.BeginRun();
  EXPECT_EQ(recon.CheckZzMx(1) + recon.CheckCus(1) + recon.CheckBm(1), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, MonthEndTest, kTestEngines, TestEngineName);

}  // namespace
