// A posted year of department accounts for the department detail ledgers:
// an upper-level department with two sub-departments, an imprest account
// whose department opening crosses zero, a foreign-currency account, a
// credit-normal account with quantities, lines of persons that the
// department books leave out, and one voucher left unposted.
#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <memory>
#include <ostream>
#include <vector>

#include "books/BookSink.h"
#include "dept/DeptDetail.h"
#include "dept/DeptDetailCells.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "support/TestAccountSet.h"
#include "support/TestEngines.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// One voucher line; amounts in fen, quantities and foreign amounts on the
// line's side.
struct DeptLine {
  QString code;
  qint64 debitFen = 0, creditFen = 0;
  QString dept, person;
  double qty = 0;
  qint64 fgnFen = 0;
  double rate = 0;
  QString digest = QStringLiteral("摘要");
};

// Keeps every row the run hands over.
class DeptCollect : public books::BookSink {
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

class DeptDetailFixture : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  DbConnection& conn() { return set_->acc(); }
  LedgerEnv& Env();

  // A voucher of `period` on day `day` of the month; audited vouchers are
  // posted by PostThrough.
  void Voucher(int period, int day, const QString& sign, const QList<DeptLine>& lines, bool audited = true);
  // The year's opening of (code, dept) written into the twelve months of
  // GL_accass, as the opening balances window leaves it.
  void DeptOpening(const QString& code, const QString& dept, const QString& dir, qint64 fen, double qty = 0,
                   qint64 fgnFen = 0);
  // Posts months first..last in turn, closing each before the next.
  void PostThrough(int last, int first = 1);
  // The fixture year (see DeptDetailFixture.cpp).
  void DeptYear();

  // The book of `q` as its grid's cells, one row a line, cells joined by
  // "|" and the empty cells at the end left off.
  QString Grid(const dept::DeptDetailQuery& q, books::BookResult* result = nullptr);
  static QString GridText(const std::vector<books::BookRow>& rows, const dept::DeptCellStyle& style);

  std::unique_ptr<TestDb> db_;
  std::unique_ptr<TestAccountSet> set_;
  std::unique_ptr<LedgerEnv> env_;
};
