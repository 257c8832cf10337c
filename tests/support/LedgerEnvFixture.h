// A test account set with a ledger environment bound to it as its
// supervisor on 15 March, for the look-ups, references and windows that
// read through the environment.
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <memory>
#include <optional>

#include "outside/LedgerEnv.h"
#include "support/TestAccountSet.h"

class LedgerEnvFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    set.emplace(TestAccountSet::Create());
    env = std::make_unique<LedgerEnv>();
    env->Init(&set->sys(), set->accConnText(), set->accId(), set->year(), set->supervisor().id,
              QDate(set->year(), 3, 15));
  }
  void TearDown() override {
    env.reset();
    set.reset();
  }

  std::optional<TestAccountSet> set;
  std::unique_ptr<LedgerEnv> env;
};
