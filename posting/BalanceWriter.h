// Writes totals into the balance tables GL_accsum and GL_accass in sets:
// adds (or takes back) the month's movements, recomputes the closing and
// carries it into the later months, so that a later month's own movements
// are kept.
//
// Every statement works on a whole set of keys. The totals' keys are first
// mapped once to the row ids of their balance rows; the updates then find
// their rows by id, never by comparing the six auxiliary columns again. A
// key that has no rows yet gets its twelve rows written with their final
// figures in one insert, so a month of new keys costs no update at all.
#pragma once

#include <QString>

class DbConnection;

namespace jiz {

enum class BalanceTable { Accounts, Auxiliary };

// Posting: adds the totals (jz_c for accounts, jz_ass for auxiliary keys)
// to the movements of `period`. A key without rows gets its twelve rows
// (the months before `period` balanced at zero, `period` holding the
// movements, the later months opening and closing with its closing); a key
// missing only some months gets those rows at zero first. Throws DbError
// when a key's row of `period` still cannot be found.
void PostTotals(DbConnection& conn, BalanceTable table, int period);

// Undo: takes the totals back from the movements of `period`; keys without
// a row in the period are skipped.
void UnpostTotals(DbConnection& conn, BalanceTable table, int period);

// Month start: the movements of `period` become zero on every row, the
// closing equals the opening, and every later month follows.
void ResetMonth(DbConnection& conn, BalanceTable table, int period);

// The statement that carries the period's new closing into the later months'
// rows of the keys in the work table jz_map, found by their key (for plan
// checks; it needs jz_map and jz_arg to be planned).
QString LaterMonthsSql(BalanceTable table);
// Empty work tables jz_arg and jz_map of the shape posting fills them in,
// for planning the statement above.
void CreateLaterMonthsWorkTables(DbConnection& conn);

// The question whether a month after the one bound holds movements (for
// plan checks): a row means the later months are carried month by month.
QString LaterMovementsSql(BalanceTable table);

// Drops the work tables of the functions above.
void DropBalanceWorkTables(DbConnection& conn);

}  // namespace jiz
