// Posting and undo of posting runs; see Posting.h.
#include "posting/Posting.h"

#include "outside/AmountLimits.h"
#include "outside/DbConnection.h"
#include "outside/DbFailures.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/Log.h"
#include "outside/MonthGuard.h"
#include "posting/BalanceWriter.h"
#include "posting/JzProcs.h"

namespace jiz {

namespace {

QString Caption() { return QString::fromUtf8(kCaption); }

void DropAllWorkTables(DbConnection& conn) {
  DropWorkTables(conn);
  DropBalanceWorkTables(conn);
}

// Tells the database's own number and text; the transaction has rolled
// back, the work tables go with it or are dropped here.
void ReportFailure(EngineReporter& reporter, const DbError& e, DbConnection& conn) {
  if (DbIsOverflow(e)) {
    // The engine's words ("integer overflow") tell the operator nothing:
    // the month, or a balance with the month added, holds amounts the
    // store refuses since.
    qCWarning(glPosting).noquote() << "posting failed:" << Log::Describe(e);
    reporter.Error(
        Caption(),
        QStringLiteral("本月凭证的金额合计或记账后的余额超出可记录的范围，不能记账：一条分录的金额不能超过") +
            Money::FromUnits(AmountLimits::kLineMaxUnits).Format(2) +
            QStringLiteral("，一个月借方或贷方的金额合计不能超过") + AmountLimits::MonthLimitText() +
            QStringLiteral("，一个科目的期初余额不能超过") + AmountLimits::OpeningLimitText() +
            QStringLiteral("。"));
  } else {
    reporter.Error(Caption(), QString::number(e.Number()) + QLatin1Char(' ') + e.Text());
  }
  try {
    DropAllWorkTables(conn);
  } catch (const DbError&) {
    // They die with the connection; the failure itself is told above.
  }
}

// The vouchers of the confirmed report that were left out: audit or the
// cashier's signature cancelled, voided or marked in error since.
QString GoneText(int gone) {
  if (gone <= 0) return {};
  return QStringLiteral(
             "\n记账报告中有 %1 张凭证已不再符合记账条件（已取消审核或签字、作废或标错），未记账。")
      .arg(gone);
}

void RecordLastPosting(DbConnection& conn) {
  conn.Execute(QStringLiteral("DELETE FROM GL_mpostcond"));
  conn.Execute(QStringLiteral("INSERT INTO GL_mpostcond (iperiod, isignseq, ino_id) "
                              "SELECT iperiod, CAST(isignseq AS TEXT), ino_id FROM GL_mpostcond1"));
}

}  // namespace

bool IsClosed(DbConnection& conn, int period) {
  return MonthGuard::Closed(conn, period);
}

int FirstOpenPeriod(DbConnection& conn, int loginYear, int startYear, int startPeriod) {
  const int first = (loginYear == startYear && startPeriod >= 1) ? startPeriod : 1;
  QList<bool> closed(13, false);
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT iperiod, bflag FROM GL_mend WHERE iperiod BETWEEN 1 AND 12"),
                               dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext())
    closed[static_cast<int>(rs->Int(QStringLiteral("iperiod")))] = rs->Int(QStringLiteral("bflag")) != 0;
  for (int p = first; p <= 12; ++p)
    if (!closed[p]) return p;
  return 0;
}

// Both questions are asked of the vouchers' first lines: a voucher is
// posted whole, and only through its first line (GL_P_JZA), so its first
// line says what all its lines are. Asked that way they read the walking
// index of first lines (WHERE inid = 1: led by the mark on the file, one
// seek; by the period on the server, which keeps the mark out of every
// index) instead of every line of the year.
QString HighestPostedPeriodSql() {
  return QStringLiteral("SELECT MAX(iperiod) FROM GL_accvouch WHERE ibook = 1 AND inid = 1 AND iperiod BETWEEN 1 AND 12");
}

bool HasPostedVouchers(DbConnection& conn) {
  return conn.Exists(
      QStringLiteral("SELECT 1 FROM GL_accvouch WHERE ibook = 1 AND inid = 1 AND iperiod BETWEEN 1 AND 12"));
}

int HighestPostedPeriod(DbConnection& conn) { return conn.Scalar(HighestPostedPeriodSql()).toInt(); }

PostResult PostVouchers(DbConnection& conn, const PostRequest& req, EngineReporter& reporter, int* posted) {
  if (posted) *posted = 0;
  int gone = 0;  // confirmed vouchers that no longer qualify
  try {
    DbTransaction tx(conn);
    // Another station may have closed the month since the wizard opened.
    const int period = FirstOpenPeriod(conn, req.loginYear, req.startYear, req.startPeriod);
    // Held shared until the commit: a closing on another station waits.
    if (period == 0 || period != req.period || MonthGuard::Closed(conn, period)) {
      reporter.Info(Caption(), period == 0 ? QStringLiteral("所有月份均已结账，不能记账！")
                                           : QStringLiteral("本月已结账，不能记账！"));
      return PostResult::MonthClosed;
    }
    int chosen = GL_P_JZA(conn, period, req.proofSign, req.ranges);
    if (req.chosen) {
      chosen = chosen == 0 ? 0 : KeepChosen(conn, *req.chosen);
      gone = static_cast<int>(req.chosen->size()) - chosen;
    }
    if (chosen == 0) {
      reporter.Info(Caption(), QStringLiteral("无可记账凭证！") + GoneText(gone));
      return PostResult::NothingToPost;
    }
    {
      ProgressScope progress(reporter, QStringLiteral("正在记总账"), 100);
      FillAccountTotals(conn);
      PostTotals(conn, BalanceTable::Accounts, period);
      progress.Step(30);
    }
    {
      ProgressScope progress(reporter, QStringLiteral("正在记辅助总账"), 100);
      FillAuxTotals(conn, req.ctlCust, req.ctlSup);
      PostTotals(conn, BalanceTable::Auxiliary, period);
      progress.Step(95);
    }
    {
      ProgressScope progress(reporter, QStringLiteral("正在记明细账"), 100);
      GL_V_JZVIEWA(conn, true, req.user);
      RecordLastPosting(conn);
      DropAllWorkTables(conn);
      progress.Step(100);
    }
    tx.Commit();
    if (posted) *posted = chosen;
  } catch (const DbError& e) {
    ReportFailure(reporter, e, conn);
    return PostResult::Failed;
  }
  reporter.Info(Caption(), QStringLiteral("记账完毕！") + GoneText(gone));
  return PostResult::Posted;
}

bool CanUndoLastPosting(DbConnection& conn) {
  return conn.Exists(QStringLiteral("SELECT 1 FROM GL_mpostcond")) &&
         conn.Exists(QStringLiteral("SELECT 1 FROM GL_mpostcond1"));
}

UnpostResult Unpost(DbConnection& conn, const UnpostRequest& req, EngineReporter& reporter) {
  const auto refuse = [&](const QString& text) {
    reporter.Info(Caption(), text);
    return UnpostResult::Refused;
  };
  try {
    DbTransaction tx(conn);
    if (IsClosed(conn, req.period)) return refuse(QStringLiteral("本月已结账，不能恢复记账前状态！"));
    if (HighestPostedPeriod(conn) != req.period) return refuse(QStringLiteral("无可恢复的数据！"));
    if (req.mode == UnpostMode::LastPosting) {
      if (!conn.Exists(QStringLiteral("SELECT 1 FROM GL_mpostcond")))
        return refuse(QStringLiteral("最近一次记账已恢复，只能恢复到月初状态！"));
      // The last run must lie wholly in the month whose balances change.
      if (conn.Exists(QStringLiteral("SELECT 1 FROM GL_mpostcond WHERE iperiod <> ?"), {req.period}))
        return refuse(QStringLiteral("最近一次记账不属于本月，不能恢复！"));
      conn.Execute(QStringLiteral("DELETE FROM GL_mpostcond1"));
      conn.Execute(QStringLiteral("INSERT INTO GL_mpostcond1 (iperiod, isignseq, ino_id) "
                                  "SELECT iperiod, CAST(isignseq AS INTEGER), ino_id FROM GL_mpostcond"));
      ChosenListWritten(conn);
      ProgressScope progress(reporter, QStringLiteral("正在恢复总账..."), 100);
      FillAccountTotals(conn);
      UnpostTotals(conn, BalanceTable::Accounts, req.period);
      progress.Step(30);
      FillAuxTotals(conn, req.ctlCust, req.ctlSup);
      UnpostTotals(conn, BalanceTable::Auxiliary, req.period);
      progress.Step(95);
      GL_V_JZVIEWA(conn, false);
      DropAllWorkTables(conn);
    } else {
      ProgressScope progress(reporter, QStringLiteral("正在恢复总账..."), 100);
      ResetMonth(conn, BalanceTable::Accounts, req.period);
      progress.Step(30);
      ResetMonth(conn, BalanceTable::Auxiliary, req.period);
      DropBalanceWorkTables(conn);
      progress.Step(95);
      conn.Execute(QStringLiteral("UPDATE GL_accvouch SET ibook = 0, cbook = NULL WHERE ibook = 1 AND iperiod = ?"),
                   {req.period});
    }
    conn.Execute(QStringLiteral("DELETE FROM GL_mpostcond"));
    tx.Commit();
  } catch (const DbError& e) {
    ReportFailure(reporter, e, conn);
    return UnpostResult::Failed;
  }
  reporter.Info(Caption(), QStringLiteral("恢复记账完毕！"));
  return UnpostResult::Done;
}

}  // namespace jiz
