// Creates an account set: registers it for its first year in the system
// database and creates its account database with the schema, the account
// classes of its industry and the ledger's start month.
#pragma once

#include <QString>
#include <functional>

#include "outside/ArchiveWriter.h"

class DbConnection;

struct AccountSetSpec {
  QString accId;  // digits only, e.g. "001"
  QString name;
  int year = 0;
  int startMonth = 1;  // first month of the ledger, 1..12
  QString codeScheme = QStringLiteral("4-2-2-2");
  int industryType = 1;  // see Industry::All()
  QString curCode = QStringLiteral("RMB");
  QString curName = QStringLiteral("人民币");
  QString unitName;         // company name; empty: the account set's name
  QString supervisorId;     // an existing operator: holds every right
  bool startLedger = true;  // mark the ledger started at startMonth
};

class AccountSetBuilder {
 public:
  // Checks the description, creates the account database at accDbPath
  // (empty: the data folder's file or the server's database for id and
  // year) and registers the account set in the system database. A database
  // at a place of the caller's choosing that exists already is refused, so
  // that no account set is overwritten; one at the usual place that no set
  // owns is replaced. `fill`, when given, writes more into the new database
  // before the set is registered (the demo's archives), so that it is
  // registered complete or not at all; `registered`, when given, writes
  // more of the system database in the registration's own transaction (the
  // demo's rights). `waiting`, when given, is told in words when the build
  // waits for another admin command's sweep of its database. Throws
  // SysDbError, ArchiveError or DbError; on failure the new database is
  // removed again (AccountDbBuild).
  static QString Create(DbConnection& sysConn, const AccountSetSpec& spec, const QString& accDbPath = {},
                        const std::function<void(DbConnection&)>& fill = {},
                        const std::function<void(DbConnection&)>& registered = {},
                        const std::function<void(const QString&)>& waiting = {});

  // Creates (or completes) the schema and the industry's account classes on
  // an open account database and marks the ledger's start month.
  static void PrepareAccountDb(DbConnection& accConn, const AccountSetSpec& spec);

  // The writer for an account database so described (its coding scheme).
  static ArchiveWriter::Schemes Schemes(const AccountSetSpec& spec);

  // Throws ArchiveError when the description cannot make an account set.
  static void Check(const AccountSetSpec& spec);
};
