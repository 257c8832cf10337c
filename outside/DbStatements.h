// Schema work of many statements at once: which tables exist asked in one
// question, and statements the program composed itself (no values, no
// outside text) run together, on a server in one round trip instead of one
// a statement.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class DbConnection;

namespace DbStatements {

// Runs `statements` in order: on the server as one text of the simple
// protocol, which runs them in order and stops at the first it refuses; on
// SQLite one after another. Only for statements built from the program's
// own names and definitions: a text from outside must never reach this.
// Inside a transaction nothing of a refused run stays once it is rolled
// back. Throws DbError.
void RunTogether(DbConnection& conn, const QStringList& statements);

// Which of `tables` exist (as DbConnection::TableExists asks: this
// session's temporary tables too), in lower case. Throws DbError.
QSet<QString> ExistingTables(DbConnection& conn, const QStringList& tables);

}  // namespace DbStatements
