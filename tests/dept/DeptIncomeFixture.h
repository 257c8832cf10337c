// A small account set for 部门收支分析 on either engine: expense accounts
// with sub-accounts (one keeping a unit and a currency), an income account,
// nested departments, and auxiliary balances written month by month.
#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <memory>

#include "dept/DeptIncome.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Money.h"
#include "support/TestAccountSet.h"
#include "support/TestEngines.h"

class DeptIncomeFixture : public EngineTest {
 protected:
  // One month's movement of a key, in yuan.
  struct Move {
    int month;
    qint64 debit = 0, credit = 0;
    double qtyDebit = 0;
    qint64 foreignDebit = 0;
  };

  void SetUp() override {
    db_ = std::make_unique<TestDb>(GetParam());
    set_ = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
    set_->withAccount(QStringLiteral("6601"), QStringLiteral("销售费用"), {.department = true})
        .withAccount(QStringLiteral("660101"), QStringLiteral("广告费"), {.department = true})
        .withAccount(QStringLiteral("660102"), QStringLiteral("运输费"), {.department = true})
        .withAccount(
            QStringLiteral("660203"), QStringLiteral("物料消耗"),
            {.currency = QStringLiteral("美元"), .measure = QStringLiteral("件"), .department = true})
        .withAccount(QStringLiteral("600101"), QStringLiteral("产品收入"), {.department = true})
        .withDepartment(QStringLiteral("03"), QStringLiteral("销售部"))
        .withDepartment(QStringLiteral("0301"), QStringLiteral("销售一部"))
        .withDepartment(QStringLiteral("0302"), QStringLiteral("销售二部"));
  }
  void TearDown() override {
    env_.reset();
    set_.reset();
    db_.reset();
  }

  DbConnection& conn() { return set_->acc(); }
  LedgerEnv& Env() {
    if (!env_) {
      env_ = std::make_unique<LedgerEnv>();
      env_->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
                 QDate(set_->year(), 3, 20));
    }
    return *env_;
  }

  // The twelve balance rows of (code, dept) from a debit-positive opening of
  // January and the months' movements, as posting leaves them.
  void Key(const QString& code, const QString& dept, qint64 openingYuan, const QList<Move>& moves) {
    Money balance = Money::FromYuan(openingYuan);
    double qty = 0;
    Money fgn;
    const auto dir = [](Money m) { return m < Money() ? QStringLiteral("贷") : QStringLiteral("借"); };
    const auto abs = [](Money m) { return m < Money() ? -m : m; };
    for (int p = 1; p <= 12; ++p) {
      Move mv{p};
      for (const Move& m : moves)
        if (m.month == p) mv = m;
      const Money md = Money::FromYuan(mv.debit), mc = Money::FromYuan(mv.credit),
                  mdF = Money::FromYuan(mv.foreignDebit);
      const Money closing = balance + md - mc;
      conn().Execute(
          QStringLiteral(
              "INSERT INTO GL_accass (ccode, cdept_id, iperiod, cbegind_c, mb, mb_f, nb_s, md, mc, md_f, "
              "mc_f, nd_s, nc_s, cendd_c, me, me_f, ne_s) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, "
              "?, ?, ?, ?)"),
          {code, dept, p, dir(balance), abs(balance), fgn, qty, md, mc, mdF, mv.qtyDebit, dir(closing),
           abs(closing), fgn + mdF, qty + mv.qtyDebit});
      balance = closing;
      fgn += mdF;
      qty += mv.qtyDebit;
    }
  }

  // The fixture's balances: see the expectations of the tests.
  void Balances() {
    Key(QStringLiteral("660101"), QStringLiteral("0301"), 100, {{1, 10}, {2, 20, 5}, {3, 30}});
    Key(QStringLiteral("660101"), QStringLiteral("0302"), 0, {{2, 40}, {3, 0, 10}});
    Key(QStringLiteral("660102"), QStringLiteral("0301"), 0, {{2, 5}, {3, 0, 50}});
    Key(QStringLiteral("660102"), QStringLiteral("01"), 0, {{1, 7}});
    Key(QStringLiteral("660203"), QStringLiteral("0302"), 0, {{2, 8, 0, 2, 1}});
    Key(QStringLiteral("600101"), QStringLiteral("0301"), 0, {{2, 0, 100}, {3, 10, 50}});
    // A department that is not chosen, and a row without a department.
    Key(QStringLiteral("600101"), QStringLiteral("02"), 0, {{2, 0, 30}});
    conn().Execute(
        QStringLiteral("INSERT INTO GL_accass (ccode, cperson_id, iperiod, cbegind_c, mb, md) VALUES "
                       "('660101', '001', 2, '借', 0, ?)"),
        {Money::FromYuan(1000)});
  }

  static dept::IncomeCondition Condition(const QStringList& accounts, const QStringList& depts, int m1 = 2,
                                         int m2 = 3) {
    return {accounts, depts, m1, m2};
  }

  // The rows as the unfiltered grid shows them, one a line, cells joined by "|".
  static QString Text(const std::vector<const dept::IncomeRow*>& rows, bool filtered = false) {
    QStringList lines;
    for (const dept::IncomeRow* r : rows) lines << dept::RowTexts(*r, filtered, 2).join(QLatin1Char('|'));
    return lines.join(QLatin1Char('\n'));
  }
  static QString Text(const dept::IncomeAnalysis& a) {
    return Text(dept::SelectRows(a, dept::IncomeTab::All, dept::kFilterNone));
  }

  std::unique_ptr<TestDb> db_;
  std::unique_ptr<TestAccountSet> set_;
  std::unique_ptr<LedgerEnv> env_;
};
