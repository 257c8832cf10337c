// An account set on either engine with a chart for the opening balances: a
// three-grade branch, accounts with currency and unit, auxiliary accounts;
// a ledger environment of the supervisor bound to it.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <ostream>

#include "opening/QcStore.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "support/TestAccountSet.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline Money Yuan(double y) { return Money::FromDouble(y, 2); }

class OpeningTest : public EngineTest {
 protected:
  void TearDown() override {
    env_.reset();
    second_.reset();
    set_.reset();
  }
  // Builds the account set with the ledger started in `startMonth`.
  void Build(int startMonth = 1);
  DbConnection& conn() { return set_->acc(); }
  LedgerEnv& env() { return *env_; }
  // A second station's environment on the same account set.
  LedgerEnv& second();
  Qc::Layout layout() { return Qc::LayoutOf(*env_); }

  // Stores one typed row (no lock check).
  void Save(const QString& code, Qc::RowKind kind, double opening, double debit = 0, double credit = 0);

  // "dir mb | md mc | dir me | mb_f me_f | nb_s ne_s" of a GL_accsum row; "-"
  // without the row.
  QString Row(const QString& code, int period);
  int Count(const QString& sql, const QVariantList& values = {});

  std::unique_ptr<TestAccountSet> set_;
  std::unique_ptr<LedgerEnv> env_, second_;
};
