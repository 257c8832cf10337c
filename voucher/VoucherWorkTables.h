// Work tables of one voucher task: TEMP tables on the task's connection, so
// that no station can see or wipe another's voucher on screen.
#pragma once

#include <QString>

class DbConnection;
struct VoucherTask;

namespace VoucherWorkTables {

// Creates the entry, cash-flow, outside cash-flow and asset-detail work tables
// for `station` and puts their names into `task`; first makes sure the
// voucher lines carry their indexes (VoucherLineIndexes). Throws DbError.
void Create(DbConnection& conn, const QString& station, VoucherTask& task);
// Drops the tables named in `task` (errors ignored).
void Drop(DbConnection& conn, VoucherTask& task);
// Name of the task's copy of the project-asset details.
QString AssetTable(const VoucherTask& task);

}  // namespace VoucherWorkTables
