// A small year of the department multi-column ledger, on either engine:
// 管理费用 (6602) with its department sub-accounts 办公费 (660201) and 差旅费
// (660202); 行政部 (01) opens 办公费 at 300.00 on the debit side, moves both
// sub-accounts in January, returns part of 办公费 in February and has an
// unposted 差旅费 line in March; 财务部 (02) moves 办公费 in February; 后勤部
// (04) has nothing. Posted lines and their balance rows are written as the
// posting leaves them; the supervisor's ledger environment on 15 March.
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QMap>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Money.h"
#include "support/TestAccountSet.h"
#include "support/TestEngines.h"

class DeptMultiFixture : public EngineTest {
 protected:
  void SetUp() override {
    set_.emplace(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
    set_->withVoucherType(QStringLiteral("记"), QStringLiteral("记账凭证"));
    set_->withDepartment(QStringLiteral("04"), QStringLiteral("后勤部"));
    const QString k1 = QStringLiteral("660201"), k2 = QStringLiteral("660202"), d1 = QStringLiteral("01"),
                  d2 = QStringLiteral("02");
    Line(1, 5, 1, k1, d1, 10000, 0, QStringLiteral("办公用品"));
    Line(1, 5, 1, k2, d1, 4000, 0, QStringLiteral("出差"));
    Line(2, 10, 1, k1, d1, 0, 2000, QStringLiteral("退回"));
    Line(2, 12, 2, k1, d2, 7000, 0, QStringLiteral("财务办公"));
    Line(3, 20, 1, k2, d1, 1000, 0, QStringLiteral("未记账"), false);
    Pair(k1, d1, 30000, {{1, {10000, 0}}, {2, {0, 2000}}});
    Pair(k2, d1, 0, {{1, {4000, 0}}});
    Pair(k1, d2, 0, {{2, {7000, 0}}});
    env_ = std::make_unique<LedgerEnv>();
    env_->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
               QDate(set_->year(), 3, 15));
  }
  void TearDown() override {
    env_.reset();
    set_.reset();
  }

  DbConnection& conn() { return set_->acc(); }
  LedgerEnv& Env() { return *env_; }

  // One line of voucher 记-`no` of `period` (posted unless said), its
  // counter line on cash beside it.
  void Line(int period, int day, int no, const QString& code, const QString& dept, qint64 debitFen,
            qint64 creditFen, const QString& digest, bool posted = true) {
    const QDate date(set_->year(), period, day);
    const QString sql = QStringLiteral(
        "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, idoc, cbill, "
        "ccheck, cbook, cdigest, ccode, md, mc, cdept_id) VALUES (?, ?, '记', 1, ?, ?, ?, 1, '制单', '审核', "
        "?, ?, ?, ?, ?, ?)");
    const QVariant book = posted ? QVariant(QStringLiteral("记账")) : QVariant();
    conn().Execute(sql, {posted ? 1 : 0, period, no, ++inid_, date, book, digest, code,
                         Money::FromFen(debitFen), Money::FromFen(creditFen), dept});
    conn().Execute(sql, {posted ? 1 : 0, period, no, ++inid_, date, book, digest, QStringLiteral("1001"),
                         Money::FromFen(creditFen), Money::FromFen(debitFen), QVariant()});
  }

  // The twelve balance rows of a pair: the opening (fen, debit positive)
  // carried through the months' movements (debit, credit in fen).
  void Pair(const QString& code, const QString& dept, qint64 openingFen,
            const QMap<int, QPair<qint64, qint64>>& moves) {
    auto dir = [](qint64 f) {
      return f > 0 ? QStringLiteral("借") : (f < 0 ? QStringLiteral("贷") : QStringLiteral("平"));
    };
    qint64 balance = openingFen;
    for (int p = 1; p <= 12; ++p) {
      const auto [d, c] = moves.value(p);
      const qint64 closing = balance + d - c;
      conn().Execute(
          QStringLiteral("INSERT INTO GL_accass (ccode, cdept_id, iperiod, cbegind_c, mb, md, mc, cendd_c, "
                         "me) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          {code, dept, p, dir(balance), Money::FromFen(std::abs(balance)), Money::FromFen(d),
           Money::FromFen(c), dir(closing), Money::FromFen(std::abs(closing))});
      balance = closing;
    }
  }

  std::optional<TestAccountSet> set_;
  std::unique_ptr<LedgerEnv> env_;

 private:
  int inid_ = 0;
};
