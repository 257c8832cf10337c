// The steps of book cleanup and their run in one transaction.
#include "shell/BookCleanup.h"

#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"

namespace BookCleanup {

namespace {
const QString kCaption = QStringLiteral("提示信息");
// The comparison is exact; a run mode that is neither ZW nor XJ gets no entries and no steps.
bool IsLedger(const QString& runMode) { return runMode == QLatin1String("ZW"); }
bool IsCashier(const QString& runMode) { return runMode == QLatin1String("XJ"); }
}  // namespace

// These are captions for display only. What is really emptied is decided by Steps, so a change
// there needs a matching change here.
QStringList Entries(const QString& runMode) {
  if (IsLedger(runMode))
    return {QStringLiteral("凭证及明细账"), QStringLiteral("辅助总账"), QStringLiteral("科目总账"),
            QStringLiteral("汇率"), QStringLiteral("外部凭证临时表")};
  if (IsCashier(runMode)) return {QStringLiteral("银行对账单"), QStringLiteral("支票登记簿")};
  return {};
}

QList<Step> Steps(const QString& runMode) {
  QList<Step> out;
  if (IsLedger(runMode)) {
    out << Step{QStringLiteral("正在清理明细账..."),
                0,
                {QStringLiteral("GL_accvouch"), QStringLiteral("GL_vouchtotal")},
                false}
        << Step{QStringLiteral("正在清理辅助总账..."), 1, {QStringLiteral("GL_accass")}, false}
        << Step{QStringLiteral("正在清理科目总账..."), 2, {QStringLiteral("GL_accsum")}, false}
        << Step{QStringLiteral("正在清理汇率库..."), 3, {QStringLiteral("exch")}, false};
  }
  if (IsCashier(runMode)) {
    out << Step{QStringLiteral("正在清理银行对账单..."), 4, {QStringLiteral("RP_bankrecp")}, false}
        << Step{QStringLiteral("正在清理支票登记簿..."), 5, {QStringLiteral("RP_cheque")}, false};
  }
  // This step comes last in the ledger and is the only one with closingFlags set: Run rewrites the
  // flags in GL_mend, which is not itself emptied, and then clears these control tables.
  if (IsLedger(runMode)) {
    out << Step{QStringLiteral("正在清理其他相关库..."),
                7,
                {QStringLiteral("GL_mccontrol"), QStringLiteral("GL_merror"), QStringLiteral("GL_mpostcond"),
                 QStringLiteral("GL_mvcontrol"), QStringLiteral("GL_mvocontrol")},
                true};
  }
  return out;
}

// The caller's own session is excluded, since its own task row would otherwise block the cleanup.
bool OthersAtWork(DbConnection& sys, const QString& accId, int year, const QString& session) {
  return sys.Exists(QStringLiteral("SELECT 1 FROM ua_task WHERE cAcc_Id = ? AND iYear = ? AND cSession <> ?"),
                    {accId, year, session});
}

Result Run(LedgerEnv& env, const QString& runMode, const std::function<bool()>& othersAtWork,
           EngineReporter& reporter, const std::function<void(const QString&, int)>& status) {
  const QString again = QStringLiteral("\n您是否确实要清空已录入的数据？");
  if (!reporter.Ask(kCaption, QStringLiteral("执行账簿清理将丢失本账套年度数据!!!") + again))
    return Result::Cancelled;
  DbConnection& conn = env.Conn();
  try {
    // The order of the conditions matters: the second question appears only in the ledger, and
    // only when vouchers from another system exist. The check for other sessions follows both
    // questions, so a station that started work while the user was deciding is still noticed.
    if (IsLedger(runMode) &&
        conn.Exists(QStringLiteral("SELECT 1 FROM GL_accvouch WHERE coutsysname <> 'GL'")) &&
        !reporter.Ask(kCaption, QStringLiteral("已经有其他系统向账务传过凭证!") + again))
      return Result::Cancelled;
    // The lock rows emptied here belong to every station: with another
    // session at work they would be taken from under it.
    if (othersAtWork && othersAtWork()) {
      reporter.Info(kCaption, kOthersAtWork);
      return Result::Refused;
    }
    const QList<Step> steps = Steps(runMode);
    // The first period that stays open: the starting period when the set began in the login year,
    // otherwise 1, and never below 1. A start in period 4 of that year gives 4, so periods 1 to 3
    // are marked closed and the rest open.
    const int start = env.StartDate().StartYear == env.LoginDate().Year ? env.StartDate().StartPeriod : 1;
    const int p = start < 1 ? 1 : start;
    BusyScope busy(reporter);
    DbTransaction txn(conn);
    for (const Step& s : steps) {
      if (status) status(s.status, s.progress);
      if (s.closingFlags) {
        conn.Execute(QStringLiteral("UPDATE GL_mend SET bflag = 1 WHERE iperiod < ?"), {p});
        conn.Execute(QStringLiteral("UPDATE GL_mend SET bflag = 0 WHERE iperiod >= ?"), {p});
      }
      // Table names are joined into the statement, hence the identifier check. A missing table is
      // skipped, because its DELETE would fail and end the whole run.
      for (const QString& t : s.tables)
        if (conn.TableExists(t))
          conn.Execute(QStringLiteral("DELETE FROM ") + DbConnection::CheckIdentifier(t));
    }
    txn.Commit();
    // Done only after the commit, so a failed cleanup leaves the calendar as it was. The calendar
    // counts from 0 and iperiod from 1: with p = 4, indexes 0, 1 and 2 are closed.
    if (IsLedger(runMode))
      for (int i = 0; i < 12; ++i) env.Periods().SetClosed(i, i < p - 1);
  } catch (const DbError& e) {
    Log::Failure(glShell, e);
    reporter.Error(kCaption, QStringLiteral("账簿清理失败，数据未作改动：") + e.Text());
    return Result::Failed;
  }
  if (status) status(QStringLiteral("账簿清理完毕！"), 6);
  return Result::Done;
}

}  // namespace BookCleanup
