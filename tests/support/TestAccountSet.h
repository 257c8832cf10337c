// Shared test fixture: a complete little account set in a temporary folder —
// system database, one account set with a small chart, voucher types, a few
// archives and two operators — with open connections to both databases.
//
//   auto set = TestAccountSet::Create();
//   set.withAccount("660203", "招待费", {.department = true}).withPerson("003", "王五", "01");
//   LedgerEnv env; ... set.acc() ... set.supervisor().password ...
//
// While the object lives, GL_DATA_DIR points at its folder, so that
// DataPaths (and so the login object) find its databases.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "outside/ArchiveRecords.h"
#include "support/TestEngines.h"

class DbConnection;
class ArchiveWriter;

class TestAccountSet {
 public:
  static constexpr int kYear = 2025;

  struct Operator {
    QString id;
    QString name;
    QString password;
  };

  // Builds everything; throws (and fails the test) when anything goes wrong.
  // The ledger is started at startMonth of `year`.
  // On PostgreSQL the databases live on the test server (the caller checks
  // that one is there: an EngineTest fixture, or GL_REQUIRE_ENGINE in a body).
  static TestAccountSet Create(int year = kYear, int startMonth = 1, TestEngine engine = TestEngine::Sqlite);

  TestAccountSet(TestAccountSet&&) noexcept;
  TestAccountSet& operator=(TestAccountSet&&) noexcept;
  ~TestAccountSet();

  // ---- additions, each written at once ----------------------------------
  // `flags` gives the auxiliary accounting, currency, unit ...; its code and
  // name are taken from the arguments.
  TestAccountSet& withAccount(const QString& code, const QString& name, AccountRecord flags = {});
  TestAccountSet& withVoucherType(const QString& sign, const QString& text, int limitType = 0,
                                  const QStringList& accounts = {});
  TestAccountSet& withDepartment(const QString& code, const QString& name);
  TestAccountSet& withPerson(const QString& code, const QString& name, const QString& department);
  TestAccountSet& withCustomer(const QString& code, const QString& name);
  TestAccountSet& withVendor(const QString& code, const QString& name);
  TestAccountSet& withProject(const QString& projectClass, const QString& code, const QString& name);
  // Sets (or adds) an option row of AccInformation.
  TestAccountSet& withOption(const QString& sysId, const QString& name, const QString& value);
  // Grants a function id to an operator for this account set and year.
  TestAccountSet& withGrant(const QString& userId, const QString& authId);

  // Opens the next fiscal year (year() + 1, or `year` when given) with the
  // chart, archives and settings of this one; answers its database path.
  // acc() stays on the first year.
  QString addYear(int year = 0);

  // ---- what the tests use -----------------------------------------------
  DbConnection& sys();      // system database
  DbConnection& acc();      // account database
  ArchiveWriter& writer();  // for further archives of any kind
  QString dataDir() const;
  QString systemDbPath() const;
  QString accountDbPath() const;
  QString accConnText() const;  // "QSQLITE:" + accountDbPath(), or the server database's text
  QString accId() const;        // "999"
  int year() const;
  // Account-set supervisor (holds every right) and a plain operator who
  // holds only what withGrant gives.
  const Operator& supervisor() const;
  const Operator& plain() const;
  // A one-time secret for the portal login of `userId` (fifth field f2).
  QString portalToken(const QString& userId);

 private:
  struct Impl;
  explicit TestAccountSet(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> d;
};
