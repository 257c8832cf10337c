// A month of posted vouchers on every kind of account the reconciliation
// compares, on either database engine: posting itself makes the balances, so
// the books agree until a test plants a difference.
#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <memory>

#include "PostingFixture.h"

class ReconTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  DbConnection& conn() { return set_->acc(); }
  LedgerEnv& Env();
  int AddVoucher(int period, const QString& sign, const QList<Line>& lines) {
    return InsertVoucher(conn(), period, sign, lines);
  }
  // Writes the usual month: receipts, sales, expenses by department, a
  // person's advance, a project bought from a supplier, material in tons
  // paid from the dollar account.
  void AddMonth(int period);
  // Posts the month through the real posting run.
  void Post(int period);
  // A new account set with month 1 written and posted.
  void Fresh();

  std::unique_ptr<TestAccountSet> set_;
  std::unique_ptr<LedgerEnv> env_;
  RecordingReporter reporter_;
};
