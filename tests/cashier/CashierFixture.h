// The test account set on either engine (bank accounts 100201 in yuan and
// 100202 in dollars, cash account 1001) with a ledger environment of the
// supervisor on 15 March, and builders for bank-journal and statement lines.
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>
#include <ostream>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Money.h"
#include "support/TestAccountSet.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const Money& m, std::ostream* os) { *os << m.Format(4).toStdString(); }

inline Money Yuan(double y) { return Money::FromDouble(y, 2); }

class CashierTest : public EngineTest {
 protected:
  static constexpr const char* kBank = "100201";    // 工商银行, home currency
  static constexpr const char* kDollar = "100202";  // 中国银行美元户

  void SetUp() override;
  void TearDown() override {
    second_.reset();
    env_.reset();
    set_.reset();
  }
  DbConnection& conn() { return set_->acc(); }
  LedgerEnv& env() { return *env_; }
  // A second station's environment on the same account set.
  LedgerEnv& second();
  static QDate D(int month, int day) { return QDate(TestAccountSet::kYear, month, day); }

  struct Line {
    QDate date;
    double debit = 0;
    double credit = 0;
    int period = 0;  // 0: the period of the date
    QVariant mark;   // iflagbank
    int writtenOff = 0;
    QVariant iflag;  // NULL valid, 1 void, 2 marked in error
    int posted = 1;
    QString settle;
    QString ticket;
    double debitF = 0;
    double creditF = 0;
  };
  // A bank-journal line of `code`; answers its i_id.
  qint64 Journal(const QString& code, const Line& l);
  struct Stmt {
    QDate date;
    bool debit = true;
    double amount = 0;
    QVariant mark;  // iflag
    int writtenOff = 0;
    QString settle;
    QString ticket;
  };
  // A statement line (ibegin 2) of `code`; answers its i_id.
  qint64 Statement(const QString& code, const Stmt& s);
  int Count(const QString& sql, const QVariantList& values = {});

  std::unique_ptr<TestAccountSet> set_;
  std::unique_ptr<LedgerEnv> env_, second_;
  int nextNo_ = 1;
};
