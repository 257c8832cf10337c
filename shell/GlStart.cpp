// Start months and the one-transaction store of the general-ledger start.
#include "shell/GlStart.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace GlStart {

// A missing row and an unreadable date both turn into an invalid QDate, so the one validity test
// below covers both.
QDate GetPeriodBegin(DbConnection& sysConn, const QString& accId, int year, int month) {
  const QVariant begin =
      sysConn.Scalar(QStringLiteral("SELECT dbegin FROM ua_period WHERE cacc_id=? AND iyear=? AND iid=?"),
                     {accId, year, month});
  const QDate stored = begin.toDate();
  return stored.isValid() ? stored : QDate(year, month, 1);
}

QDate AccountStartDate(DbConnection& sysConn, const QString& accId) {
  auto rs =
      sysConn.OpenRecordset(QStringLiteral("SELECT cAcc_Id, iYear, iMonth FROM UA_Account WHERE cAcc_Id=?"),
                            dbOpenSnapshot, {accId});
  // Tested before the fields are read, since an empty result has no current row.
  if (rs->Eof()) throw DbError(0, QStringLiteral("系统数据库中没有账套[%1]").arg(accId));
  return GetPeriodBegin(sysConn, rs->Text(QStringLiteral("cAcc_Id")),
                        static_cast<int>(rs->Int(QStringLiteral("iYear"))),
                        static_cast<int>(rs->Int(QStringLiteral("iMonth"))));
}

MonthChoice StartMonths(DbConnection& accConn, const KjqjInfo& periods, const QDate& accStartDate) {
  const QVariant first =
      accConn.Scalar(QStringLiteral("SELECT MIN(iperiod) FROM gl_accvouch WHERE iperiod<=12 AND iperiod>=1"));
  // MIN over no rows yields NULL, which toInt would turn into 0, and the loop would then offer no
  // month at all.
  const int lastMonth = first.isNull() ? 12 : first.toInt();
  MonthChoice choice;
  for (int k = 0; k < lastMonth; ++k) {
    // With a start date of 1 March and the earliest voucher in month 5, k = 0 and 1 fall to the
    // else branch and leave beginPeriod at 2, while months 3 to 5 are listed.
    if (periods.PeriodDate(k, 1) >= accStartDate)
      choice.months << periods.MonthText(k);
    else
      choice.beginPeriod = k + 1;
  }
  return choice;
}

StartPlan PlanStart(const KjqjInfo& periods, const QDate& accStartDate, int beginPeriod, int listIndex) {
  StartPlan plan;
  // Turns the list index back into a month: index 0 with beginPeriod 2 gives month 3. An index of
  // -1 counts as the first entry, and the bound holds the result at 12 when beginPeriod is already
  // 12.
  plan.startMonth = qBound(1, qMax(listIndex, 0) + beginPeriod + 1, 12);
  const QDate monthBegin = periods.PeriodDate(plan.startMonth - 1, 0);
  // An account set starting on 10 March keeps that day when month 3 is chosen; choosing month 4
  // gives the first day of that period.
  plan.startDate = accStartDate > monthBegin ? accStartDate : monthBegin;
  plan.startYear = plan.startDate.year();
  return plan;
}

void StoreStart(DbConnection& conn, const StartPlan& plan, StartDateInfo& start, KjqjInfo& periods) {
  const QString text = plan.startDate.toString(QStringLiteral("yyyy-MM-dd"));
  {
    DbTransaction txn(conn);
    const int changed =
        conn.Execute(QStringLiteral("UPDATE AccInformation SET cValue=? WHERE cSysID=? AND cName=?"),
                     {text, QStringLiteral("GL"), QStringLiteral("dGLStartDate")});
    // No row updated means the option does not exist yet, so it is inserted under the next free
    // number within the same transaction.
    if (changed == 0) {
      const qint64 next =
          conn.Scalar(QStringLiteral(
                          "SELECT COALESCE(MAX(CAST(cID AS INTEGER)),0) FROM AccInformation WHERE cSysID=?"),
                      {QStringLiteral("GL")})
              .toLongLong() +
          1;
      conn.Execute(
          QStringLiteral("INSERT INTO AccInformation (cSysID,cID,cName,cCaption,cType,cValue,cDefault,"
                         "bVisible,bEnable) VALUES (?,?,?,?,?,?,?,?,?)"),
          {QStringLiteral("GL"), QString::number(next), QStringLiteral("dGLStartDate"),
           QStringLiteral("启用日期"), QStringLiteral("Date"), text, QString(), 0, 0});
    }
    // For start month 3, months 1 and 2 get flag 1 and the later ones 0, so flags of an earlier
    // choice are overwritten both ways.
    conn.Execute(QStringLiteral("UPDATE gl_mend SET bflag=1 WHERE iperiod<?"), {plan.startMonth});
    conn.Execute(QStringLiteral("UPDATE gl_mend SET bflag=0 WHERE iperiod>=?"), {plan.startMonth});
    txn.Commit();
  }
  start.StartDate = plan.startDate;
  start.StartYear = plan.startYear;
  start.StartPeriod = plan.startMonth;
  // k counts from 0 while startMonth counts from 1: start month 3 closes k = 0 and 1 and reopens
  // the rest.
  for (int k = 0; k < KjqjInfo::kPeriods; ++k) periods.SetClosed(k, k < plan.startMonth - 1);
}

}  // namespace GlStart
