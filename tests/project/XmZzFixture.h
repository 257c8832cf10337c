// A small year of project balances for the project general ledgers, on
// either engine: the shared test account set's class 01 (在建工程) with a
// third project whose code sorts after "zzzzzz", two list fields of its own
// (预算, a number of two decimals summed in the total; 开工, a logical), the
// parent account 1604 with two project sub-accounts (160402 in 平方米), a
// credit-side project account 2241, balance rows of (account, project)
// written month by month, unposted lines, and the supervisor's ledger
// environment on 15 March.
#pragma once

#include <gtest/gtest.h>

#include <QMap>
#include <QPair>
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "outside/LedgerEnv.h"
#include "support/TestAccountSet.h"
#include "support/TestEngines.h"

class XmZzFixture : public EngineTest {
 protected:
  // Movements of a month: debit and credit in fen (and quantity, and foreign
  // amount in cents).
  struct Move {
    qint64 debit = 0, credit = 0;
    double qd = 0, qc = 0;
    qint64 fd = 0, fc = 0;
  };
  using Moves = QMap<int, Move>;

  void SetUp() override;
  void TearDown() override;

  DbConnection& conn() { return set_->acc(); }
  LedgerEnv& Env() { return *env_; }

  // The twelve balance rows of one (account, project, department) from an
  // opening (fen, quantity and foreign cents, debit positive) through the
  // months' moves.
  void Rows(const QString& code, const QString& item, qint64 openingFen, const Moves& moves,
            const QString& dept = {}, double openingQty = 0, qint64 openingForeign = 0);
  // The account balances of GL_accsum summed from the rows written so far.
  void WriteAccountSums();
  // An unposted valid line.
  void Unposted(const QString& code, const QString& item, int period, qint64 debitFen, qint64 creditFen,
                const QString& dept = {});
  // The same with the quantity and foreign amount of `m`.
  void Unposted(const QString& code, const QString& item, int period, const Move& m, const QString& dept = {});
  // The fixture year: see XmZzFixture.cpp.
  void FixtureYear();

  std::optional<TestAccountSet> set_;
  std::unique_ptr<LedgerEnv> env_;

 private:
  int lineNo_ = 0;
  // (code, period) -> debit, credit, opening, closing in fen.
  QMap<QPair<QString, int>, std::array<qint64, 4>> sums_;
};
