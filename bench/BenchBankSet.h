// An account set of its own for the cashier benchmarks: one bank account
// 1002 (debit direction, reconciliation from 2025-01-01) in a temporary data
// folder, the supervisor logged in on 2025-12-15; the lines are the caller's.
#pragma once

#include <QDate>
#include <QTemporaryDir>

#include "outside/AccountSetBuilder.h"
#include "outside/ArchiveWriter.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/PasswordHash.h"
#include "outside/SysDb.h"

namespace bench {

struct BankSet {
  QTemporaryDir dir;
  DbConnection sys;
  AccountSetSpec spec;
  QString connText;
  QString file;  // the account set's database file

  BankSet(const QString& accId, const QString& name) {
    qputenv("GL_DATA_DIR", dir.path().toUtf8());
    SysDb::OpenSystemDb(sys, DataPaths::SystemDbPath());
    sys.Execute(
        QStringLiteral("INSERT INTO UA_User (cUser_Id, cUser_Name, cPassword, iAdmin) VALUES ('sup', '主管', ?, 0)"),
        {PasswordHash::Hash(QStringLiteral("bench-Secret-1"), 1000)});
    spec.accId = accId;
    spec.name = name;
    spec.year = 2025;
    spec.codeScheme = QStringLiteral("4-2-2");
    spec.supervisorId = QStringLiteral("sup");
    AccountSetBuilder::Create(sys, spec);
    connText = DataPaths::AccountDbConnText(spec.accId, spec.year);
    DbConnection acc;
    acc.Open(connText);
    ArchiveWriter w(acc, AccountSetBuilder::Schemes(spec));
    AccountRecord bank;
    bank.code = QStringLiteral("1002");
    bank.name = QStringLiteral("银行存款");
    bank.className = QStringLiteral("资产");
    bank.bank = true;
    w.AddAccount(bank);
    acc.Execute(QStringLiteral("UPDATE code SET bd_c=1, dbegin='2025-01-01' WHERE ccode='1002'"));
    file = acc.FilePath();
  }

  void Login(LedgerEnv& env) {
    env.Init(&sys, connText, spec.accId, spec.year, QStringLiteral("sup"), QDate(2025, 12, 15));
  }
};

}  // namespace bench
