// A small year of department balances for the department general ledgers,
// on either engine: the shared test account set with a third department,
// balance rows of (account, department) pairs written month by month from
// an opening and the months' movements (the account balances summed from
// them), unposted lines, and the supervisor's ledger environment on 15
// March.
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QMap>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>

#include "outside/LedgerEnv.h"
#include "support/TestAccountSet.h"
#include "support/TestEngines.h"

class DeptGeneralFixture : public EngineTest {
 protected:
  // Movements of a month: debit and credit in fen.
  using Moves = QMap<int, QPair<qint64, qint64>>;

  void SetUp() override;
  void TearDown() override;

  DbConnection& conn() { return set_->acc(); }
  LedgerEnv& Env() { return *env_; }

  // The twelve balance rows of one pair: the opening (fen, debit positive)
  // carried through the months' movements; also added to the account's
  // balance rows of GL_accsum (written by WriteAccountSums).
  void Pair(const QString& code, const QString& dept, qint64 openingFen, const Moves& moves);
  void WriteAccountSums();
  // An unposted valid line of a pair.
  void Unposted(const QString& code, const QString& dept, int period, qint64 debitFen, qint64 creditFen);
  // The fixture year: see DeptGeneralFixture.cpp.
  void FixtureYear();

  std::optional<TestAccountSet> set_;
  std::unique_ptr<LedgerEnv> env_;

 private:
  // (code, period) -> debit, credit, opening, closing in fen.
  QMap<QPair<QString, int>, std::array<qint64, 4>> sums_;
  int lineNo_ = 0;
};
