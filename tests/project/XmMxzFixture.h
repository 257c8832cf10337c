// A posted year of project accounts for the project detail ledgers: an
// upper-level construction account with a building and an installation
// sub-account (the latter in 台), two project categories, a project whose
// opening is on the credit side and crosses zero, a project with an opening
// and no lines, a line of a person within a department, and one voucher
// left unposted.
#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <memory>
#include <ostream>
#include <vector>

#include "books/BookSink.h"
#include "outside/LedgerEnv.h"
#include "project/XmMxz.h"
#include "project/XmMxzCells.h"
#include "support/TestAccountSet.h"
#include "support/TestEngines.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// One voucher line; amounts in fen, quantities on the line's side.
struct XmLine {
  QString code;
  qint64 debitFen = 0, creditFen = 0;
  QString item, dept, person;
  double qty = 0;
  QString digest = QStringLiteral("摘要");
};

// Keeps every row the run hands over.
class XmCollect : public books::BookSink {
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

class XmMxzFixture : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  DbConnection& conn() { return set_->acc(); }
  LedgerEnv& Env();

  // A voucher of `period` on day `day`; audited vouchers are posted by
  // PostThrough.
  void Voucher(int period, int day, const QString& sign, const QList<XmLine>& lines, bool audited = true);
  // The year's opening of (code, project of class 01) in the twelve months
  // of GL_accass.
  void ItemOpening(const QString& code, const QString& item, const QString& dir, qint64 fen, double qty = 0);
  // Posts months first..last in turn, closing each before the next.
  void PostThrough(int last, int first = 1);
  // The fixture year (see XmMxzFixture.cpp).
  void ProjectYear();

  // The book of `q` as its grid's cells, one row a line, cells joined by
  // "|" and the empty cells at the end left off.
  QString Grid(const project::XmMxzQuery& q, books::BookResult* result = nullptr);
  static QString GridText(const std::vector<books::BookRow>& rows, const project::XmCellStyle& style);

  std::unique_ptr<TestDb> db_;
  std::unique_ptr<TestAccountSet> set_;
  std::unique_ptr<LedgerEnv> env_;
};
