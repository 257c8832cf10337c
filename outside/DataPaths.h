// Where the program's databases and local files live. One data folder holds
// the system database, the account-set databases, the per-station work
// databases and the print-format database; GL_DATA_DIR overrides it.
#pragma once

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
// True when the data folder holds a system database; creates nothing.
bool HasSystemDb();
// accId and year must be digits only; throws DbError otherwise.
QString AccountDbPath(const QString& accId, int year);
// machine and user are reduced to [A-Za-z0-9_] before use.
QString WorkDbPath(const QString& machine, const QString& user);
QString PrintFormatDir();
QString ProgramDir();
// "QSQLITE:" + path: the connection text of a SQLite database file.
QString SqliteConnText(const QString& path);

}  // namespace DataPaths
