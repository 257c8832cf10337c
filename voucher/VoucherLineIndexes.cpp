// Missing voucher-line indexes made from the schema description.
#include "voucher/VoucherLineIndexes.h"

#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/Log.h"

namespace VoucherLineIndexes {

bool Ensure(DbConnection& conn) {
  const QString table = QStringLiteral("GL_accvouch");
  try {
    // The check is a catalogue read: a start on an up-to-date set takes no
    // write lock. Indexes are stored under their name and the table's.
    if (!conn.IndexColumns(table, QStringLiteral("vouch_walk_") + table).isEmpty()) return true;
    const std::vector<TableDef> tables = AccSchema::Tables();
    const TableDef* def = AccSchema::FindTable(tables, table);
    if (!def || !conn.TableExists(table)) return false;
    const SqlDialect dialect = conn.IsSqlite() ? SqlDialect::Sqlite : SqlDialect::Postgres;
    for (const QString& sql : AccSchema::CreateIndexSql(*def, dialect)) conn.Execute(sql);
    return true;
  } catch (const DbError& e) {
    Log::Failure(glVoucher, e);
    return false;
  }
}

}  // namespace VoucherLineIndexes
