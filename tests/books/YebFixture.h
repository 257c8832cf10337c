// A posted fixture year for the general ledger and the balance table, on
// either database engine: the shared test account set, openings, vouchers
// written as lines and posted month by month through the posting engine, and
// a ledger environment of the supervisor or of a plain operator.
#pragma once

#include <gtest/gtest.h>

#include <QHash>
#include <QString>
#include <memory>
#include <ostream>

#include "BooksFixture.h"
#include "outside/LedgerEnv.h"
#include "outside/Money.h"
#include "support/TestAccountSet.h"
#include "support/TestEngines.h"


// One voucher line; amounts in fen so that the fixture reads exactly.
struct YebLine {
  QString code;
  qint64 debitFen = 0, creditFen = 0;
  qint64 fgnFen = 0;  // foreign amount on the line's side
  double qty = 0;     // quantity on the line's side
  QString dept, person, cus, sup;
};

class YebFixture : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  DbConnection& conn() { return set_->acc(); }
  // The environment of the supervisor (or the plain operator), login in
  // `loginMonth`; made anew when the operator changes.
  LedgerEnv& Env(bool supervisor = true);

  // Opening of the year written into all twelve months, as the opening
  // balances window leaves it.
  void Opening(const QString& code, const QString& dir, qint64 fen, qint64 fgnFen = 0, double qty = 0);
  // A voucher of `period`; audited vouchers are posted by PostThrough.
  void Voucher(int period, const QString& sign, const QList<YebLine>& lines, bool audited = true);
  // Posts months 1..last in turn, closing each before the next; with
  // partnerAccounts the ledger keeps the customers' and suppliers' accounts.
  void PostThrough(int last, bool partnerAccounts = false);
  // Posts one month without closing it (the months before it may be closed).
  void PostMonth(int period, bool partnerAccounts = false);
  // The fixture year: openings, vouchers of months 1 to 3 posted, one
  // unposted voucher in month 3.
  void FixtureYear();
  // `n` (at most 89) petty-cash accounts 122111, 122112, … under 1221, the
  // i-th opening i yuan debit.
  void PettyCashAccounts(int n);

  std::unique_ptr<TestDb> db_;
  std::unique_ptr<TestAccountSet> set_;
  std::unique_ptr<LedgerEnv> env_;
  bool envSupervisor_ = true;
  int loginMonth_ = 3;
  // Posting keeps the balances of customer and supplier accounts too.
  bool partnerBalances_ = false;
  struct Signed {
    qint64 amount = 0, foreign = 0;  // ten-thousandths, debit positive
    double qty = 0;
  };
  QHash<QString, Signed> openings_;
};
