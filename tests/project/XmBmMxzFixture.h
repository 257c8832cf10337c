// A posted quarter of accounts kept by department and project for the
// department-project detail ledger: a parent account with two project
// sub-accounts, openings from month 1 (one pair with an opening alone, one
// crossing zero), a line of a person that both views leave out, and one
// voucher left unposted.
#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <memory>
#include <ostream>
#include <vector>

#include "books/BookSink.h"
#include "outside/LedgerEnv.h"
#include "project/XmBmMxz.h"
#include "support/TestAccountSet.h"
#include "support/TestEngines.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// One voucher line, amounts in fen.
struct XmBmLine {
  QString code;
  qint64 debitFen = 0, creditFen = 0;
  QString dept, item, person;
  QString digest = QStringLiteral("摘要");
};

class XmBmCollect : public books::BookSink {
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

class XmBmMxzFixture : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  DbConnection& conn() { return set_->acc(); }
  LedgerEnv& Env();

  void Voucher(int period, int day, const QString& sign, const QList<XmBmLine>& lines, bool audited = true);
  // The year's opening of (code, dept, project of class 01) in the twelve
  // months of GL_accass.
  void PairOpening(const QString& code, const QString& dept, const QString& item, const QString& dir, qint64 fen);
  void PostThrough(int last);
  // The fixture quarter (see XmBmMxzFixture.cpp).
  void XmBmYear();

  // The view's rows as grid cells, cells joined by "|" with the empty ones
  // at the end left off, one row a line.
  QString Grid(const project::XmBmMxzQuery& q, project::XmBmView view, books::BookResult* result = nullptr);
  static project::XmBmMxzQuery Query(const QString& account, int m1 = 1, int m2 = 3);

  std::unique_ptr<TestDb> db_;
  std::unique_ptr<TestAccountSet> set_;
  std::unique_ptr<LedgerEnv> env_;
};
