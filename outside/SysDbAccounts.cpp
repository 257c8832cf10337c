// Account sets, their calendars and the subsystems' start and closing
// state in the system database; see SysDb.h.
#include <QRegularExpression>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/SysDb.h"

namespace SysDb {
namespace {

// Accepts one to ten ASCII digits and throws SysDbError otherwise. The id is text, so leading
// zeros count: "001" and "1" are two different account sets.
void CheckAccId(const QString& accId) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
  if (!digits.match(accId).hasMatch())
    throw SysDbError(QStringLiteral("账套号无效（只能是数字）：%1").arg(accId));
}

// Rejecting anything outside 1900..9999 also keeps 0 out of the calendar. AddAccountYear relies on
// that when it uses 0 for "no earlier year", and the grant functions when they read 0 as "every
// year".
void CheckYear(int year) {
  if (year < 1900 || year > 9999) throw SysDbError(QStringLiteral("年度无效：%1").arg(year));
}

// The twelve calendar months of `year` as the accounting periods.
void WriteCalendar(DbConnection& conn, const QString& accId, int year) {
  // Months that already have a row keep it, because the insert skips conflicts on account set,
  // year and month. The callers wrap this loop in their transaction, so a year never stays half
  // written.
  for (int month = 1; month <= 12; ++month) {
    const QDate begin(year, month, 1);
    // The last day is found by going one month on and one day back, which handles month lengths
    // and leap years: 2024-02-01 becomes 2024-03-01, then 2024-02-29.
    conn.Execute(
        QStringLiteral("INSERT INTO ua_period (cAcc_Id, iYear, iId, dBegin, dEnd) "
                       "VALUES (?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"),
        {accId, year, month, begin, begin.addMonths(1).addDays(-1)});
  }
}

// Fields are fetched by column name, so the query must select every column in kAccountColumns, in
// whatever order.
AccountSet ReadAccountSet(const DbRecordset& rs) {
  AccountSet a;
  a.accId = rs.Text(QStringLiteral("cAcc_Id"));
  a.name = rs.Text(QStringLiteral("cAcc_Name"));
  a.year = static_cast<int>(rs.Int(QStringLiteral("iYear")));
  a.startMonth = static_cast<int>(rs.Int(QStringLiteral("iMonth")));
  a.supervisorId = rs.Text(QStringLiteral("cAcc_Master"));
  a.curCode = rs.Text(QStringLiteral("cCurCode"));
  a.curName = rs.Text(QStringLiteral("cCurName"));
  a.unitName = rs.Text(QStringLiteral("cUnitName"));
  a.industryType = static_cast<int>(rs.Int(QStringLiteral("iIndustry")));
  a.industryName = rs.Text(QStringLiteral("cIndustry"));
  a.codeScheme = rs.Text(QStringLiteral("cCodeScheme"));
  return a;
}

// Shared by the two SELECTs and the INSERT. The INSERT binds by position, so a column added or
// moved here needs the same change in its eleven placeholders and value list, and in
// ReadAccountSet.
const QString kAccountColumns = QStringLiteral(
    "cAcc_Id, cAcc_Name, iYear, iMonth, cAcc_Master, cCurCode, cCurName, cUnitName, iIndustry, cIndustry, "
    "cCodeScheme");

// The column name goes into the SQL text because a placeholder can stand only for a value. Pass
// literals only, as PeriodBegin and PeriodEnd do.
QDate PeriodDate(DbConnection& conn, const char* column, const QString& accId, int year, int period) {
  const QVariant v = conn.Scalar(
      QStringLiteral("SELECT %1 FROM ua_period WHERE cAcc_Id = ? AND iYear = ? AND iId = ?").arg(column),
      {accId, year, period});
  // An empty or NULL value converts to an invalid QDate, which is how callers learn that the
  // period is unknown.
  return v.toDate();
}

}  // namespace

// All checks run before the transaction opens, so a refused request has written nothing.
void RegisterAccountSet(DbConnection& conn, const AccountSet& set, const QDate& glStart) {
  CheckAccId(set.accId);
  CheckYear(set.year);
  if (set.name.trimmed().isEmpty()) throw SysDbError(QStringLiteral("账套名称不能为空"));
  if (set.startMonth < 1 || set.startMonth > 12) {
    throw SysDbError(QStringLiteral("启用月份无效：%1").arg(set.startMonth));
  }
  // A set may be registered without a supervisor; only a non-empty id has to name an existing
  // operator.
  if (!set.supervisorId.isEmpty() && !FindUser(conn, set.supervisorId)) {
    throw SysDbError(QStringLiteral("账套主管不存在：%1").arg(set.supervisorId));
  }
  // The primary key would refuse a duplicate as well, but this lookup gives the operator a
  // readable message.
  if (FindAccountSet(conn, set.accId)) throw SysDbError(QStringLiteral("账套已经存在：%1").arg(set.accId));
  DbTransaction tx(conn);
  // The trimmed name is stored, and a missing supervisor becomes NULL rather than an empty text.
  conn.Execute(QStringLiteral("INSERT INTO UA_Account (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                   .arg(kAccountColumns),
               {set.accId, set.name.trimmed(), set.year, set.startMonth,
                set.supervisorId.isEmpty() ? QVariant() : QVariant(set.supervisorId), set.curCode,
                set.curName, set.unitName, set.industryType, set.industryName, set.codeScheme});
  // The calendar covers January to December even when startMonth is later, for example 7.
  WriteCalendar(conn, set.accId, set.year);
  if (glStart.isValid()) SetSubsysStart(conn, set.accId, set.year, QStringLiteral("GL"), glStart);
  tx.Commit();
}

void AddAccountYear(DbConnection& conn, const QString& accId, int year, const QDate& glStart) {
  CheckYear(year);
  if (!FindAccountSet(conn, accId)) throw SysDbError(QStringLiteral("账套不存在：%1").arg(accId));
  const QList<int> years = AccountYears(conn, accId);
  // An existing year is left entirely alone: neither its grants nor its start date change, even
  // when glStart is valid.
  if (years.contains(year)) return;
  int previous = 0;
  // The years come in ascending order, so the last match is the nearest earlier one. With 2021,
  // 2022 and 2024 present, adding 2023 picks 2022; adding 2020 leaves 0 and copies no grants.
  for (int y : years) {
    if (y < year) previous = y;
  }
  DbTransaction tx(conn);
  WriteCalendar(conn, accId, year);
  if (previous != 0) {
    // The new year replaces the old one in the select list while operator and function ids are
    // carried over. The values bind in the order new year, account set, previous year.
    conn.Execute(
        QStringLiteral(
            "INSERT INTO UA_HoldAuth (cAcc_Id, iYear, cUser_Id, cAuth_Id) "
            "SELECT cAcc_Id, CAST(? AS INTEGER), cUser_Id, cAuth_Id FROM UA_HoldAuth WHERE cAcc_Id = ? AND "
            "iYear = ? ON CONFLICT DO NOTHING"),
        {year, accId, previous});
  }
  if (glStart.isValid()) SetSubsysStart(conn, accId, year, QStringLiteral("GL"), glStart);
  tx.Commit();
}

// Ids sort as text, so "10" comes before "2" unless ids are padded to one length.
QList<AccountSet> ListAccountSets(DbConnection& conn) {
  QList<AccountSet> list;
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT %1 FROM UA_Account ORDER BY cAcc_Id").arg(kAccountColumns), dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) list.append(ReadAccountSet(*rs));
  return list;
}

std::optional<AccountSet> FindAccountSet(DbConnection& conn, const QString& accId) {
  auto rs =
      conn.OpenRecordset(QStringLiteral("SELECT %1 FROM UA_Account WHERE cAcc_Id = ?").arg(kAccountColumns),
                         dbOpenForwardOnly, {accId});
  if (rs->Eof()) return std::nullopt;
  return ReadAccountSet(*rs);
}

// DISTINCT reduces the twelve month rows of a year to one entry. AddAccountYear depends on the
// ascending order.
QList<int> AccountYears(DbConnection& conn, const QString& accId) {
  QList<int> years;
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT DISTINCT iYear FROM ua_period WHERE cAcc_Id = ? ORDER BY iYear"),
      dbOpenForwardOnly, {accId});
  for (; !rs->Eof(); rs->MoveNext()) years.append(static_cast<int>(rs->Int(QStringLiteral("iYear"))));
  return years;
}

// A period outside 1..12 matches no calendar row and so yields an invalid date.
QDate PeriodBegin(DbConnection& conn, const QString& accId, int year, int period) {
  return PeriodDate(conn, "dBegin", accId, year, period);
}

QDate PeriodEnd(DbConnection& conn, const QString& accId, int year, int period) {
  return PeriodDate(conn, "dEnd", accId, year, period);
}

// Inserts the row or updates dStart alone, so a closed month already recorded survives. An invalid
// date is stored as NULL and clears the start. The subsystem id is upper-cased here and in the
// three functions below, so "gl" and "GL" share one row.
void SetSubsysStart(DbConnection& conn, const QString& accId, int year, const QString& subSys,
                    const QDate& start) {
  conn.Execute(
      QStringLiteral("INSERT INTO UA_SubSys (cAcc_Id, iYear, cSub_Id, dStart) VALUES (?, ?, ?, ?) "
                     "ON CONFLICT (cAcc_Id, iYear, cSub_Id) DO UPDATE SET dStart = excluded.dStart"),
      {accId, year, subSys.toUpper(), start.isValid() ? QVariant(start) : QVariant()});
}

QDate SubsysStart(DbConnection& conn, const QString& accId, int year, const QString& subSys) {
  const QVariant v = conn.Scalar(
      QStringLiteral("SELECT dStart FROM UA_SubSys WHERE cAcc_Id = ? AND iYear = ? AND cSub_Id = ?"),
      {accId, year, subSys.toUpper()});
  return v.toDate();
}

// The counterpart of SetSubsysStart: it changes iClosedMonth only and may create the row before
// any start date is known. Month 0 is allowed and puts the subsystem back to nothing closed.
void SetClosedMonth(DbConnection& conn, const QString& accId, int year, const QString& subSys, int month) {
  if (month < 0 || month > 12) throw SysDbError(QStringLiteral("结账月份无效：%1").arg(month));
  conn.Execute(
      QStringLiteral(
          "INSERT INTO UA_SubSys (cAcc_Id, iYear, cSub_Id, iClosedMonth) VALUES (?, ?, ?, ?) "
          "ON CONFLICT (cAcc_Id, iYear, cSub_Id) DO UPDATE SET iClosedMonth = excluded.iClosedMonth"),
      {accId, year, subSys.toUpper(), month});
}

// An empty result converts to 0, the same answer as a row whose month was never set.
int ClosedMonth(DbConnection& conn, const QString& accId, int year, const QString& subSys) {
  return conn
      .Scalar(QStringLiteral(
                  "SELECT iClosedMonth FROM UA_SubSys WHERE cAcc_Id = ? AND iYear = ? AND cSub_Id = ?"),
              {accId, year, subSys.toUpper()})
      .toInt();
}

}  // namespace SysDb
