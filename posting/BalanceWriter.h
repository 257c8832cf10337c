// Writes totals into the balance tables GL_accsum and GL_accass in sets:
// adds (or takes back) the month's movements, recomputes the closing and
// carries it into the later months period by period, so that a later
// month's own movements are kept.
#pragma once

class DbConnection;

namespace jiz {

enum class BalanceTable { Accounts, Auxiliary };

// Makes sure every account (key) of the totals has its twelve rows; inserts
// only missing ones. Throws DbError when a key still has no row for
// `period` after the inserts. Totals: jz_c for accounts, jz_ass for
// auxiliary keys.
void EnsureRowSets(DbConnection& conn, BalanceTable table, int period);

// Adds sign (+1 post, -1 undo) times the totals to the movements of
// `period`, recomputes those rows' closings and rolls them forward. Keys
// without a row in the period are skipped.
void ApplyTotals(DbConnection& conn, BalanceTable table, int period, int sign);

// Month start: the movements of `period` become zero on every row, the
// closing equals the opening, and every later month follows.
void ResetMonth(DbConnection& conn, BalanceTable table, int period);

}  // namespace jiz
