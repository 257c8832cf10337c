// The shared test account set with a ledger environment bound to it, plus a
// third-grade bank account so that full account names have three parts.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "support/TestAccountSet.h"

class LedgerEnvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set = std::make_unique<TestAccountSet>(TestAccountSet::Create());
    set->withAccount(QStringLiteral("10020101"), QStringLiteral("基本户"), {.bank = true});
  }

  void TearDown() override {
    env.reset();
    set.reset();
  }

  DbConnection& acc() { return set->acc(); }
  DbConnection& sys() { return set->sys(); }
  int year() const { return set->year(); }
  QString plainId() const { return set->plain().id; }

  // Binds a fresh environment for `user` (default: the plain operator) with
  // a login date in March.
  LedgerEnv& Bind(QString user = {}, QDate loginDate = {}) {
    if (user.isEmpty()) user = plainId();
    if (!loginDate.isValid()) loginDate = QDate(year(), 3, 15);
    env = std::make_unique<LedgerEnv>();
    env->Init(&sys(), set->accConnText(), set->accId(), year(), user, loginDate);
    return *env;
  }

  std::unique_ptr<TestAccountSet> set;
  std::unique_ptr<LedgerEnv> env;
};
