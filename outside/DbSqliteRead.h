// Database kit: reading rows of a SQLite connection straight from the engine,
// one value conversion per cell, for recordsets of many rows.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <chrono>

#include "outside/Money.h"

struct sqlite3;
struct sqlite3_stmt;

namespace DbSqliteRead {

// The engine handle of an open SQLite connection, or nullptr.
sqlite3* Handle(const QSqlDatabase& db);
// Prepares `sql` and binds `params` in order; throws DbError on failure.
sqlite3_stmt* Prepare(sqlite3* db, const QString& sql, const QVariantList& params);
// Prepares `sql` without binding; throws DbError on failure.
sqlite3_stmt* PrepareOnly(sqlite3* db, const QString& sql);
// Binds `params` in order to a prepared (reset) statement; throws DbError.
void Bind(sqlite3* db, sqlite3_stmt* st, const QString& sql, const QVariantList& params);
// Resets a statement for its next use and clears its values.
void Reset(sqlite3_stmt* st);
// Rows changed by the last statement of the connection.
int Changes(sqlite3* db);
// Steps to the next row: true on a row, false at the end; throws DbError.
bool Step(sqlite3* db, sqlite3_stmt* st, const QString& sql);
// The value of column `col` of the current row.
QVariant Value(sqlite3_stmt* st, int col);
// The same value read as one type, without a QVariant where the stored type
// is the one asked for; otherwise as Value(st, col) converts it. NULL reads
// as "" / 0 / zero.
bool IsNull(sqlite3_stmt* st, int col);
QString Text(sqlite3_stmt* st, int col);
qint64 Int(sqlite3_stmt* st, int col);
double Dbl(sqlite3_stmt* st, int col);
// As Money::FromDb(Value(st, col)).
Money Amount(sqlite3_stmt* st, int col);
void Finalize(sqlite3_stmt* st);
// Registers the collation "pinyin" (Chinese names in pinyin order, as the
// server's ICU collation sorts them) on the connection.
void RegisterPinyin(sqlite3* db);
// Makes a statement that finds the file locked by another connection try
// again every few tenths of a millisecond for up to `ms` milliseconds. The
// engine's own wait sleeps up to 100 ms between tries, so that a waiter
// kept missing the short moments between other stations' transactions (a
// station that has just committed takes the lock again at once) while one
// of them saves dozens of times.
// `wait` (kept by the connection as long as it is open) gives the time and
// the connection; a wait past DbLockWait::kPauseMs is told to the thread's
// watcher (DbLockWait::Pause) every kPauseMs.
struct BusyWait {
  int ms = 0;
  const void* conn = nullptr;
  std::chrono::steady_clock::time_point since, told;  // of the wait going on
};
void WaitShortlyWhenBusy(sqlite3* db, BusyWait* wait);
// Registers gl_exact(x) (DbConnection::MoneyExact) on the connection.
void RegisterMoneyCheck(sqlite3* db);
// Registers what the server has for folding text, so that one statement
// folds it alike on both engines (DbLike::ContainsSql): translate(text,
// from, to), each character of `text` found in `from` becoming the one at
// its place in `to` (dropped when `to` is shorter, NULL staying NULL), and
// the collation "C", byte order as the engine's own BINARY.
void RegisterTextFolds(sqlite3* db);

}  // namespace DbSqliteRead
