// How a database failure is told to the user: the kit's Chinese words for
// each kind of failure an engine reports, and the tests callers tell the
// kinds apart by (on the engine's number and text, never the user's words).
#pragma once

#include <QString>

#include "outside/DbConnection.h"

// What the user reads for a failure the engine reported (`number` its code,
// `state` a server's SQLSTATE, `engineText` its own text): what happened and
// what to do, in Chinese, naming at most a table, a column or a key value
// the engine named. A message raised by the program's own trigger is its own
// words and is answered as raised.
QString DbEngineWords(int number, const QString& state, const QString& engineText);

// What the user reads for a failure of a query they wrote themselves (a
// formula's query of a SQLite file of theirs, `number` its SQLite code): a
// table or column the file lacks, a query written wrong, a step beyond
// reading refused; any other failure reads as DbEngineWords.
QString DbOwnQueryWords(int number, const QString& engineText);

class QSqlError;
// A failure Qt's SQLite driver reported on a file the program opens without
// the kit (the print-format store, an export's database), as the kit's
// DbError: its words for the user, the engine's text for the log.
DbError DbSqliteFailure(const QSqlError& e, const QString& sql = {});

// The SQLSTATE the kit gives every failure of a server connection whose
// link is down (a connection exception, class 08): the first failure and
// every later one of that session read as the lost link, until it logs in
// again, whatever text the driver gives then.
inline constexpr const char* kDbLinkDownState = "08006";

// Another station held the write lock longer than the busy timeout: SQLite's
// BUSY or LOCKED (with their extended codes), PostgreSQL's lock timeout.
inline bool DbIsBusy(const DbError& e) {
  const int primary = e.Number() & 0xff;
  return (e.State().isEmpty() && e.Number() > 0 && (primary == 5 || primary == 6)) ||
         e.State() == QLatin1String("55P03") ||
         e.EngineText().contains(QLatin1String("database is locked")) ||
         e.EngineText().contains(QLatin1String("lock timeout"));
}

// The words of the busy failure (DbIsBusy): nothing was written.
inline constexpr const char16_t* kDbBusyWords = u"另一工作站正在写入数据，本次未保存任何内容，请稍候再试。";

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
  return e.EngineText().contains(QLatin1String("integer overflow"));
}
