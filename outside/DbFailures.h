// How a database failure is told to the user.
#pragma once

#include <QString>

#include "outside/DbConnection.h"

// Another station held the write lock longer than the busy timeout: SQLite's
// BUSY or LOCKED (with their extended codes), PostgreSQL's lock timeout.
inline bool DbIsBusy(const DbError& e) {
  const int primary = e.Number() & 0xff;
  return (e.Number() > 0 && (primary == 5 || primary == 6)) ||
         e.Text().contains(QLatin1String("database is locked")) ||
         e.Text().contains(QLatin1String("lock timeout"));
}

// The engine's text, or for a busy database a Chinese sentence that says
// nothing was written.
inline QString DbUserText(const DbError& e) {
  if (DbIsBusy(e)) return QStringLiteral("另一工作站正在写入数据，本次未保存任何内容，请稍候再试。");
  return e.Text();
}

// A row refused by a unique key (the server's SQLSTATE 23505; SQLite's
// unique and primary-key constraint codes): another station stored the same
// key first. The transaction is over then; a fresh one may try again.
inline bool DbIsUniqueViolation(const DbError& e) {
  if (!e.State().isEmpty()) return e.State() == QLatin1String("23505");
  return e.Number() == 2067 || e.Number() == 1555;  // SQLITE_CONSTRAINT_UNIQUE, _PRIMARYKEY
}

// A sum or value beyond the engine's integer range: SQLite's "integer
// overflow" of SUM, the server's SQLSTATE 22003 ("bigint out of range").
// Only lines stored before the amount limits held can lead there.
inline bool DbIsOverflow(const DbError& e) {
  if (!e.State().isEmpty()) return e.State() == QLatin1String("22003");
  return e.Text().contains(QLatin1String("integer overflow"));
}
