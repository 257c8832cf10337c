// A new fiscal year of an account set, carried over from the year before.
#include "outside/AccountYearBuilder.h"

#include <QDate>

#include "outside/AccDefaults.h"
#include "outside/AccSchema.h"
#include "outside/AccountDbBuild.h"
#include "outside/ArchiveWriter.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/SysDb.h"

QStringList AccountYearBuilder::CarriedTables() {
  return {"code",        "dsign",         "dsigns",         "AccountClass",  "AccInformation",  "Department",
          "Person",      "CustomerClass", "VendorClass",    "DistrictClass", "Customer",        "Vendor",
          "SettleStyle", "fitem",         "fitemstructure", "fitemstrumode", "foreigncurrency", "UserDef",
          "UserDefine",  "GL_mcodeauth",  "GL_DigestDisp",  "GL_mybooktype", "PrintEx",         "GL_myoutput",
          "GL_msysname", "Inventory",     "InventoryClass", "GL_ViewItem"};
}

int AccountYearBuilder::CopyTable(DbConnection& from, DbConnection& to, const QString& table) {
  DbConnection::CheckIdentifier(table);
  if (!from.TableExists(table)) return 0;
  to.Execute(QStringLiteral("DELETE FROM ") + table);
  auto rs = from.OpenRecordset(QStringLiteral("SELECT * FROM ") + table, dbOpenForwardOnly);
  QStringList cols;
  for (const QString& c : rs->FieldNames()) {
    if (to.ColumnExists(table, c)) cols << DbConnection::CheckIdentifier(c);
  }
  if (cols.isEmpty()) return 0;
  const QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                         cols.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                         QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                         QLatin1Char(')');
  int rows = 0;
  for (; !rs->Eof(); rs->MoveNext(), ++rows) {
    QVariantList values;
    for (const QString& c : cols) values << rs->Fields(c);
    to.Execute(insert, values);
  }
  return rows;
}

QString AccountYearBuilder::Create(DbConnection& sysConn, const QString& accId, int year,
                                   const QString& fromPath, const QString& accDbPath,
                                   const std::function<void(const QString&)>& waiting) {
  const QList<int> years = SysDb::AccountYears(sysConn, accId);
  if (years.contains(year)) {
    throw ArchiveError(QStringLiteral("账套[%1]已有%2年度").arg(accId).arg(year));
  }
  if (!years.contains(year - 1)) {
    throw ArchiveError(QStringLiteral("账套[%1]没有上一年度%2").arg(accId).arg(year - 1));
  }
  const QString source = fromPath.isEmpty() ? DataPaths::AccountDbConnText(accId, year - 1)
                                            : DataPaths::SqliteConnText(fromPath);
  const QString text = accDbPath.isEmpty() ? DataPaths::AccountDbConnText(accId, year)
                                           : DataPaths::SqliteConnText(accDbPath);
  if (!DbConnection::DatabaseExists(source)) {
    throw ArchiveError(QStringLiteral("上一年度的账套数据库不存在：") + DataPaths::AccountDbShownName(source));
  }
  AccountDbBuild build(sysConn, accId, year, text, accDbPath.isEmpty(), waiting);
  {
    DbConnection from;
    from.Open(source);
    DbConnection::CreateDatabase(build.BuildText());
    DbConnection to;
    to.Open(build.BuildText());
    AccSchema::CreateAccountDb(to);
    DbTransaction trans(to);
    // Rows keep their numbers; the numbering then goes on after them.
    const std::vector<TableDef> schema = AccSchema::Tables();
    QStringList filled;  // the tables that took rows
    for (const QString& table : CarriedTables()) {
      if (CopyTable(from, to, table) > 0) filled << table;
      if (const TableDef* def = AccSchema::FindTable(schema, table)) AccSchema::AdvanceAutoKeys(to, *def);
    }
    auto classes = to.OpenRecordset(QStringLiteral("SELECT citem_class FROM fitem ORDER BY citem_class"));
    for (; !classes->Eof(); classes->MoveNext()) {
      const QString cls = DbConnection::CheckIdentifier(classes->Text(QStringLiteral("citem_class")));
      AccSchema::CreateProjectClassTables(to, cls);
      for (const QString& table : {QStringLiteral("fitemss") + cls, QStringLiteral("fitemss") + cls + QStringLiteral("class")})
        if (CopyTable(from, to, table) > 0) filled << table;
      for (const TableDef& def : AccSchema::ProjectClassTables(cls)) AccSchema::AdvanceAutoKeys(to, def);
    }
    // The new year's ledger starts with its first month.
    AccDefaults::SetStartMonth(to, 1);
    to.Execute(QStringLiteral("UPDATE AccInformation SET cValue=? WHERE cSysID='GL' AND cName='dGLStartDate'"),
               {QDate(year, 1, 1).toString(QStringLiteral("yyyy-MM-dd"))});
    // The planner's statistics of what the year took over (a chart of an
    // enterprise's size, its partners), within the transaction so that
    // they count its rows: the first books of the year come before
    // autovacuum, or after it counted the tables while they were written.
    to.AnalyzeTables(filled);
    trans.Commit();
  }
  build.Finish();
  // Registering the year, with its ledger's start, is the last step: a run
  // that stops before it leaves no year without its database, and the
  // database it leaves is nobody's (AccountDbBuild::RemoveUnowned).
  SysDb::AddAccountYear(sysConn, accId, year, QDate(year, 1, 1));
  build.Keep();
  return DataPaths::AccountDbShownName(text);
}
