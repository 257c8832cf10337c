// Where the program's databases and local files live. One data folder holds
// the system database, the account-set databases, the per-station work
// databases and the print-format database; GL_DATA_DIR overrides it.
#pragma once

#include <QList>
#include <QString>

namespace DataPaths {

// The data folder (created on demand): GL_DATA_DIR, else the user's
// application data folder. The first call for a folder in a run narrows
// database and log files found readable by others (see PrivateFiles).
QString DataDir();
// Its path alone: nothing is created or narrowed, for checks that must leave
// nothing behind (a start on an empty folder).
QString DataDirName();
QString SystemDbPath();
// True when the system database exists: with GL_SERVER set the server's
// (a station's data folder holds only its local files), else the file of the
// data folder. Creates nothing; throws DbError when the server cannot be asked.
bool HasSystemDb();
// accId and year must be digits only; throws DbError otherwise.
QString AccountDbPath(const QString& accId, int year);
// machine and user are reduced to [A-Za-z0-9_] before use.
QString WorkDbPath(const QString& machine, const QString& user);
QString PrintFormatDir();
QString ProgramDir();
// "QSQLITE:" + path: the connection text of a SQLite database file.
QString SqliteConnText(const QString& path);

// The database server the programs use, from GL_SERVER: a connection text
// without a database, e.g. "QPSQL:host=db1;port=5432;user=ledger;sslmode=require"
// (no password: libpq takes it from PGPASSWORD, ~/.pgpass or a service
// file). Empty: the SQLite files of the data folder.
QString Server();
// Connection texts of the system database and of an account set's year:
// the files of the data folder, or databases "<prefix>system" and
// "<prefix>acc_<accId>_<year>" on the server, where the prefix is
// GL_DB_PREFIX (letters, digits and "_"; default "gl_").
QString SystemDbConnText();
QString AccountDbConnText(const QString& accId, int year);
// An account-set database found at its usual place: the data folder's file
// "RODUZA_<accId>_<year>.sqlite" (or only what a build leaves beside it:
// the copy it is built in, with ".building" after the name, or its lock
// file, with ".lock"), or the server's database
// "<prefix>acc_<accId>_<year>" of this installation's prefix (another
// prefix's databases never match).
struct AccountDbFound {
  QString accId;
  int year = 0;
  QString connText;  // AccountDbConnText(accId, year)
};
QList<AccountDbFound> AccountDbsPresent();
// The file a SQLite account database of `connText` is built in before it
// takes its name; empty for a server database, which is built in place.
QString BuildingPath(const QString& connText);
// How a database is shown to the operator: a SQLite file by its path, a
// server database by its connection text (which holds no password).
QString AccountDbShownName(const QString& connText);
// Removes a database made by a creation that failed half-way; a failure to
// remove it is left for the operator (the creation's own error is the one shown).
void DropQuietly(const QString& connText);

}  // namespace DataPaths
