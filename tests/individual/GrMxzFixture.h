// A posted quarter of person accounts for the individual detail ledgers: two
// persons of 行政部 and one of 财务部 on the imprest account, one of them on
// a second person account as well, a person whose balance the lines take to
// zero, a credit line dated before a debit line of the same month, and one
// voucher left unposted.
#pragma once

#include "DeptDetailFixture.h"
#include "individual/GrMxz.h"
#include "individual/GrMxzCells.h"

class GrMxzFixture : public DeptDetailFixture {
 protected:
  // The year's opening of (code, dept, person) in the twelve months of
  // GL_accass, as the opening balances window leaves it.
  void PersonOpening(const QString& code, const QString& dept, const QString& person, const QString& dir,
                     qint64 fen);
  // The fixture quarter (see GrMxzFixture.cpp).
  void PersonQuarter();
  // On a server: a chart of hundreds of accounts kept by person and two
  // thousand other persons' balance rows on 122101 in department 01, with
  // the statistics its own autovacuum gathers on such a set (without them
  // every estimate is a guess of one row).
  void ManyPersonRows();
  // The book of `q` as its grid's cells, one row a line, cells joined by
  // "|" and the empty cells at the end left off.
  QString Book(const individual::GrMxzQuery& q, books::BookResult* result = nullptr);
  // Rows of the book of `q` as Book shows them.
  QString Cells(const individual::GrMxzQuery& q, const std::vector<books::BookRow>& rows);
};
