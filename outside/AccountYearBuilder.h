// Opens a further fiscal year of an account set: the calendar and rights in
// the system database, and a new account database that carries over the
// chart, the archives and the settings of the year before, but no vouchers,
// balances or rates.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class DbConnection;

class AccountYearBuilder {
 public:
  // The year before must exist (calendar and database); the new one must
  // not be registered. accDbPath empty: the data folder's file or the
  // server's database for id and year, where a database of the unregistered
  // year (left by a build that stopped) is removed and built anew; one at a
  // place of the caller's choosing is refused.
  // Answers how the new database is shown. Throws SysDbError, ArchiveError
  // or DbError; on failure the new database is removed again (AccountDbBuild).
  // `waiting`, when given, is told in words when the build waits for another
  // admin command's sweep of its database.
  static QString Create(DbConnection& sysConn, const QString& accId, int year, const QString& fromPath = {},
                        const QString& accDbPath = {},
                        const std::function<void(const QString&)>& waiting = {});

  // Tables whose rows a new year takes over (besides each project class's
  // item and category tables).
  static QStringList CarriedTables();

  // Copies every row of `table` from one account database to another, the
  // columns both have; the target table is emptied first. Answers the rows
  // copied.
  static int CopyTable(DbConnection& from, DbConnection& to, const QString& table);
};
