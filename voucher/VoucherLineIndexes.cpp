// Missing or changed voucher-line indexes made from the schema description.
#include "voucher/VoucherLineIndexes.h"

#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/Log.h"

namespace VoucherLineIndexes {

bool Ensure(DbConnection& conn) {
  const QString table = QStringLiteral("GL_accvouch");
  try {
    const std::vector<TableDef> tables = AccSchema::Tables();
    const TableDef* def = AccSchema::FindTable(tables, table);
    if (!def) return false;
    // The check is a catalogue read: a start on an up-to-date set takes no
    // write lock. The walking index is the last one an earlier release
    // changed (on the server it no longer holds the posting mark).
    if (AccSchema::IndexCurrent(conn, *def, QStringLiteral("vouch_walk")) && AccSchema::FillFactorCurrent(conn, *def))
      return true;
    if (!conn.TableExists(table)) return false;
    // An index rebuilt in its new form is dropped and made again as one
    // step, so that walking never finds it missing.
    if (conn.InTransaction()) {
      AccSchema::EnsureTable(conn, *def);
    } else {
      DbTransaction tx(conn);
      AccSchema::EnsureTable(conn, *def);
      tx.Commit();
    }
    return true;
  } catch (const DbError& e) {
    Log::Failure(glVoucher, e);
    return false;
  }
}

}  // namespace VoucherLineIndexes
