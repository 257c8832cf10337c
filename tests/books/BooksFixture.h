// A small account set on either database engine with vouchers written
// straight into GL_accvouch and posted by the real posting run, so that the
// books are tested on exact lines and balances.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>

#include "books/BookEngine.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/Money.h"
#include "support/TestAccountSet.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace bookstest {

// One voucher line; amounts in yuan.
struct Line {
  QString code;
  double md = 0, mc = 0;
  double mdF = 0, mcF = 0;
  double ndS = 0, ncS = 0;
  QString digest = QStringLiteral("摘要");
  QString counter;  // ccode_equal
  QString dept, person, cus, sup;
  QString billNo;
};

// Keeps every row as it came.
class CollectSink : public books::BookSink {
 public:
  bool Row(const books::BookRow& row) override {
    rows.push_back(row);
    return stopAfter <= 0 || static_cast<int>(rows.size()) < stopAfter;
  }
  void Finish(const books::BookResult& r) override { finished = r; }
  std::vector<books::BookRow> rows;
  books::BookResult finished;
  int stopAfter = 0;
};

// One row as a line of text: kind, period, date, voucher, account, digest,
// debit, credit, direction and balance (amount / foreign / quantity).
QString RowText(const books::BookRow& row);
QString RowsText(const std::vector<books::BookRow>& rows);

class BooksTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  DbConnection& conn() { return set_->acc(); }
  LedgerEnv& Env();

  // Writes a voucher (unposted); answers its number.
  int AddVoucher(int period, const QString& sign, const QList<Line>& lines, const QString& date = {},
                 int iflag = 0);
  // The year's opening of an account, written as its twelve balance rows.
  void SetOpening(const QString& code, const QString& dir, double amount, double foreign = 0, double qty = 0);
  // Posts every voucher of the month; fails the test when posting refuses.
  void Post(int period);
  // Grants per-account query rights on `code` to `user`.
  void GrantAccount(const QString& user, const QString& code);

  // Runs a book and answers its rows as text; the result goes to `result`.
  QString Book(const books::BookCondition& cond, books::BookResult* result = nullptr);

  // The fixture year used by the golden books: openings, three months of
  // lines on a currency account, a quantity account, cash and a parent with
  // two leaves, one voucher left unposted in March.
  void FixtureYear();

  std::unique_ptr<TestDb> db_;
  std::unique_ptr<TestAccountSet> set_;
  std::unique_ptr<LedgerEnv> env_;
  RecordingReporter reporter_;
};

}  // namespace bookstest
