// Creation and removal of a task's work tables.
#include "voucher/VoucherWorkTables.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include "outside/DbConnection.h"
#include "outside/Log.h"
#include "voucher/VoucherLineIndexes.h"
#include "voucher/VoucherTask.h"

namespace VoucherWorkTables {

namespace {
// Makes names differ between tasks and stations: a random number from 0 to 99999 followed by the
// station name without characters unfit for a table name. Station "PC-01" with 4821 gives
// "4821PC01".
QString Suffix(const QString& station) {
  QString s = station;
  s.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")));
  return QString::number(QRandomGenerator::global()->bounded(100000)) + s;
}
}  // namespace

// The fourth table has no field in the task; its name is derived from the first one. The text
// replaced must match the one Create uses, or both names would be the same. An empty name stays
// empty, which Drop skips.
QString AssetTable(const VoucherTask& task) {
  return task.TmpAccVouchName.isEmpty()
             ? QString()
             : QString(task.TmpAccVouchName)
                   .replace(QLatin1String("Temp_AccVouch"), QLatin1String("GL_XmZcDetail1_"));
}

void Create(DbConnection& conn, const QString& station, VoucherTask& task) {
  // Every window of the task walks and loads vouchers by these indexes.
  VoucherLineIndexes::Ensure(conn);
  // One suffix serves all the tables, so those of one task can be recognised together.
  const QString n = Suffix(station);
  // The names are recorded before any table exists, so that Drop can still find the tables if a
  // later step fails.
  task.TmpAccVouchName = conn.TempTable(QStringLiteral("Temp_AccVouch") + n);
  task.TmpVouchCashName = conn.TempTable(QStringLiteral("Temp_VouchCash") + n);
  task.TmpWbVouchCashName = conn.TempTable(QStringLiteral("Temp_WbVouchCash") + n);
  // The random part can repeat on one connection, and the statements below fail on a table that is
  // already there.
  Drop(conn, task);
  // All ten user-defined columns always exist, whatever their type.
  conn.Execute(
      QStringLiteral(
          "CREATE TEMP TABLE %1 (inid INTEGER, cdigest TEXT, ccode TEXT, md INTEGER, mc INTEGER, "
          "md_f INTEGER, mc_f INTEGER, cexch_name TEXT, nfrat REAL, nd_s REAL, nc_s REAL, csettle TEXT, "
          "cn_id TEXT, dt_date TEXT, cdept_id TEXT, cperson_id TEXT, ccus_id TEXT, csup_id TEXT, "
          "citem_id TEXT, citem_class TEXT, cname TEXT, iflagbank INTEGER, iflagperson INTEGER, "
          "doutdate TEXT, coutbillsign TEXT, coutid TEXT, bvalueedit INTEGER, bcodeedit INTEGER, "
          "ccodecontrol TEXT, bPCSedit INTEGER, bDeptedit INTEGER, bItemedit INTEGER, bCusSupInput INTEGER, "
          "cDefine1 TEXT, cDefine2 TEXT, cDefine3 TEXT, cDefine4 TEXT, cDefine5 INTEGER, cDefine6 TEXT, "
          "cDefine7 REAL, cDefine8 TEXT, cDefine9 TEXT, cDefine10 TEXT)")
          .arg(task.TmpAccVouchName));
  // Only i_ID is unique, so one entry number may have several cash item rows.
  conn.Execute(QStringLiteral("CREATE TEMP TABLE %1 (i_ID INTEGER PRIMARY KEY, inid INTEGER NOT NULL, "
                              "cCashItem TEXT, Je INTEGER DEFAULT 0)")
                   .arg(task.TmpVouchCashName));
  conn.Execute(
      QStringLiteral("CREATE TEMP TABLE %1 (i_ID INTEGER PRIMARY KEY, ioutperiod INTEGER, coutsign TEXT, "
                     "coutno_id TEXT, inid INTEGER NOT NULL, cCashItem TEXT, md INTEGER DEFAULT 0, "
                     "mc INTEGER DEFAULT 0)")
          .arg(task.TmpWbVouchCashName));
  // The asset details of the voucher on screen: ids come from GL_XmZcDetail
  // when stored; the copy's own key only keeps the rows in the order they
  // were typed, on either engine.
  conn.Execute(
      QStringLiteral(
          "CREATE TEMP TABLE %1 (irow %2, inid INTEGER NOT NULL, cCode TEXT NOT NULL, cPerson_id TEXT, "
          "cDept_id TEXT, cCus_id TEXT, cSup_id TEXT, cItem_id TEXT, cItem_class TEXT, "
          "cStructure TEXT, cArea TEXT, curBuildCost INTEGER, cName TEXT, cType TEXT, cUnit TEXT, "
          "iNumber REAL, curInstall INTEGER, curEquipment INTEGER, bIfInstall INTEGER NOT NULL "
          "DEFAULT 0)")
          .arg(AssetTable(task), conn.AutoKeyType()));
}

// Works from the names in the task and leaves them there, so it may be called again or before
// Create.
void Drop(DbConnection& conn, VoucherTask& task) {
  for (const QString& t :
       {task.TmpAccVouchName, task.TmpVouchCashName, task.TmpWbVouchCashName, AssetTable(task)}) {
    if (t.isEmpty()) continue;
    // Each table has its own try: a failed drop is logged and the remaining tables are still
    // removed.
    try {
      conn.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + DbConnection::CheckIdentifier(t));
    } catch (const DbError& e) {
      Log::Failure(glVoucher, e);
    }
  }
}

}  // namespace VoucherWorkTables
