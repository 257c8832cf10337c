// A system database with the supervisor "sup" and one account set of the
// year made the way the program makes it, for the benchmarks that run an
// engine through a logged-in ledger environment. GL_DATA_DIR must point to
// the benchmark's temporary folder.
#pragma once

#include <QString>

#include "outside/AccountSetBuilder.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/PasswordHash.h"
#include "outside/SysDb.h"

namespace bench {

struct LoginSet {
  QString connText;  // the account set's connection text
  QString file;      // its database file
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
  out.connText = DataPaths::AccountDbConnText(accId, year);
  DbConnection acc;
  acc.Open(out.connText);
  out.file = acc.FilePath();
  return out;
}

}  // namespace bench
