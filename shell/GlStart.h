// Starting the general ledger of an account set: which months may be the
// first one, and storing the chosen start in the options, the month-end
// flags and the calendar at once.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "outside/LedgerRecords.h"

class DbConnection;

namespace GlStart {

// First day of month `month` of the account set's year from ua_period; the
// first day of the calendar month when no row or no date is stored.
QDate GetPeriodBegin(DbConnection& sysConn, const QString& accId, int year, int month);

// First day of the account set's own start period (ua_account year and
// month). Throws DbError when the account set is unknown.
QDate AccountStartDate(DbConnection& sysConn, const QString& accId);

// The months that may start the ledger: from the first month ending on or
// after the account set's start date up to the month of the earliest
// voucher (month 12 when there is none). beginPeriod counts the months
// left out before the list.
struct MonthChoice {
  QStringList months;
  int beginPeriod = 0;
};
MonthChoice StartMonths(DbConnection& accConn, const KjqjInfo& periods, const QDate& accStartDate);

// The start chosen as the list index `listIndex` of a MonthChoice.
struct StartPlan {
  int startMonth = 1;  // 1..12
  QDate startDate;     // first day of the month, or the account set's later start
  int startYear = 0;   // year of startDate
};
StartPlan PlanStart(const KjqjInfo& periods, const QDate& accStartDate, int beginPeriod, int listIndex);

// Stores the start in one transaction: option dGLStartDate ("yyyy-MM-dd"),
// gl_mend flags (1 before the start month, 0 from it). Only after the commit
// are `start` and the closed flags of `periods` set, so a failure (DbError)
// leaves nothing half set.
void StoreStart(DbConnection& accConn, const StartPlan& plan, StartDateInfo& start, KjqjInfo& periods);

}  // namespace GlStart
