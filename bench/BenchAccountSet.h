// A system database with the supervisor "sup" and one account set of the
// year made the way the program makes it, for the benchmarks that run an
// engine through a logged-in ledger environment. GL_DATA_DIR must point to
// the benchmark's temporary folder.
#pragma once

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "BenchChartExtra.h"
#include "outside/AccountSetBuilder.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/PasswordHash.h"
#include "outside/SysDb.h"

namespace bench {

struct LoginSet {
  QString connText;     // the account set's connection text
  QString file;         // its database file
  AccountSetSpec spec;  // what it was made of
};

inline LoginSet MakeLoginSet(DbConnection& sys, const QString& accId, const QString& name, int year) {
  SysDb::OpenSystemDb(sys, DataPaths::SystemDbPath());
  sys.Execute(
      QStringLiteral(
          "INSERT INTO UA_User (cUser_Id, cUser_Name, cPassword, iAdmin) VALUES ('sup', '主管', ?, 0)"),
      {PasswordHash::Hash(QStringLiteral("bench-Secret-1"), 1000)});
  AccountSetSpec spec;
  spec.accId = accId;
  spec.name = name;
  spec.year = year;
  spec.codeScheme = QStringLiteral("4-2-2");
  spec.supervisorId = QStringLiteral("sup");
  AccountSetBuilder::Create(sys, spec);
  LoginSet out;
  out.spec = spec;
  out.connText = DataPaths::AccountDbConnText(accId, year);
  DbConnection acc;
  acc.Open(out.connText);
  out.file = acc.FilePath();
  return out;
}

// A benchmark's logged-in session: a temporary data folder (GL_DATA_DIR
// points to it), the system database with "sup" and one account set of
// `year` made as the program makes it; LogIn readies the ledger
// environment of "sup" on it.
class LoginBench {
 public:
  LoginBench(const QString& accId, const QString& name, int year) : accId_(accId), year_(year) {
    qputenv("GL_DATA_DIR", dir.path().toUtf8());
    set = MakeLoginSet(sys, accId, name, year);
  }
  // `fill` writing the account set through a connection of its own.
  void Fill(const std::function<void(DbConnection&)>& fill) {
    DbConnection acc;
    acc.Open(set.connText);
    fill(acc);
    AddChartExtra(acc);
  }
  LedgerEnv& LogIn(const QDate& date) {
    env.Init(&sys, set.connText, accId_, year_, QStringLiteral("sup"), date);
    return env;
  }

  QTemporaryDir dir;
  DbConnection sys;
  LoginSet set;
  LedgerEnv env;

 private:
  QString accId_;
  int year_;
};

}  // namespace bench
