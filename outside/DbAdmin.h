// Database kit: what an administrator's run asks of the engine beyond its
// own statements, for the making of account-set databases (AccountDbBuild):
// the server's list of databases and locks held by a session for a run.
#pragma once

#include <QString>
#include <QStringList>

class DbConnection;

namespace DbAdmin {

// The names of the databases on the server of `connText` (a server text;
// the database it names does not matter), the server's templates left out.
// Throws DbError, and for a SQLite text, whose databases are files.
QStringList ServerDatabases(const QString& connText);

// Takes, without waiting, a lock on `name` that the session of `conn` holds
// until UnlockForSession or its end: the server lets go of it when the
// station dies or its connection drops, so that a lock of a run that was
// killed never outlives it. Answers whether it was granted (false: another
// session holds it). A server's session-level advisory lock, in the key
// space of `conn`'s database; on SQLite always granted (a file's users are
// told apart by lock files beside it). Throws DbError.
bool TryLockForSession(DbConnection& conn, const QString& name);
void UnlockForSession(DbConnection& conn, const QString& name);

}  // namespace DbAdmin
