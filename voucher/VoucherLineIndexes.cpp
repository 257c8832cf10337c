// Missing or changed voucher-line indexes made from the schema description.
#include "voucher/VoucherLineIndexes.h"

#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/Log.h"

namespace VoucherLineIndexes {

namespace {

const QString kTable = QStringLiteral("GL_accvouch");

// The walking index is the last one an earlier release changed (on the
// server it no longer holds the posting mark).
bool IndexesCurrent(DbConnection& conn, const TableDef& def) {
  return AccSchema::IndexCurrent(conn, def, QStringLiteral("vouch_walk")) && AccSchema::FillFactorCurrent(conn, def);
}

}  // namespace

bool Current(DbConnection& conn) {
  const std::vector<TableDef> tables = AccSchema::Tables();
  const TableDef* def = AccSchema::FindTable(tables, kTable);
  return def && conn.TableExists(kTable) && IndexesCurrent(conn, *def);
}

bool Ensure(DbConnection& conn) {
  try {
    const std::vector<TableDef> tables = AccSchema::Tables();
    const TableDef* def = AccSchema::FindTable(tables, kTable);
    if (!def) return false;
    // The check is a catalogue read: a start on an up-to-date set takes no
    // write lock.
    if (IndexesCurrent(conn, *def)) return true;
    if (!conn.TableExists(kTable)) return false;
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
