// A small year of department-project balances for 部门项目总账, the category
// ledgers and the project drills, on either engine: the shared test account
// set with a parent account of department and project accounting (5001 生产成本
// with 500101 and 500102, class 01), a project class 02 with two category
// levels, balance rows written month by month from an opening and the
// months' movements, unposted lines, and the supervisor's environment on
// 15 March.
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

class XmBmZzFixture : public EngineTest {
 protected:
  // Movements of a month: debit and credit in fen.
  using Moves = QMap<int, QPair<qint64, qint64>>;

  void SetUp() override;
  void TearDown() override;

  DbConnection& conn() { return set_->acc(); }
  LedgerEnv& Env() { return *env_; }

  // The twelve balance rows of (account, department, person, class, project)
  // from an opening in fen (debit positive) through the months' movements.
  void Balance(const QString& code, const QString& dept, const QString& itemClass, const QString& item,
               qint64 openingFen, const Moves& moves, const QString& person = {});
  // An unposted line (iflag as given: 1 a void line).
  void Unposted(const QString& code, const QString& dept, const QString& itemClass, const QString& item,
                int period, qint64 debitFen, qint64 creditFen, std::optional<int> iflag = std::nullopt);
  // The account balance rows (GL_accsum) of the balances written so far.
  void WriteAccountSums();
  // The fixture year: see XmBmZzFixture.cpp.
  void FixtureYear();
  // The category year of class 02: see XmBmZzFixture.cpp.
  void CategoryYear();
  // Two list fields of the classes' own after the listed ones every class
  // has: 预算 (a number of two decimals, summed) and 开工 (a logical) of class
  // 01 (办公楼 1234.50 started, 仓库 100.00 not) and 预算 of class 02 (主控芯片
  // 80.25, 记账软件 none).
  void ListFields();

  std::optional<TestAccountSet> set_;
  std::unique_ptr<LedgerEnv> env_;

 private:
  int lineNo_ = 0;
  // (code, period) -> debit, credit, opening, closing in fen.
  QMap<QPair<QString, int>, std::array<qint64, 4>> sums_;
};
