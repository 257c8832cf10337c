// The individual detail ledgers: for accounts kept by person, every voucher
// line of a person with its running balance. One run of the book engine
// keyed by (account, department, person) makes each of the four books and
// the ledgers of the batch print; their 26 cells are in GrMxzCells.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "books/BookCondition.h"
#include "books/BookEngine.h"
#include "books/BookSink.h"

class DbConnection;

namespace individual {

enum class GrMxzBook {
  ByAccount,    // 个人科目明细账: one account, each department's persons in turn
  ByDept,       // 个人部门明细账: one account and one department, its persons in turn
  ByPerson,     // 个人明细账: one person of one department, each of its accounts in turn
  ThreeColumn,  // 个人三栏明细账: one account, department and person, by month
};

// "GL100201" .. "GL100204".
QString FuncIdOf(GrMxzBook book);
// "个人科目明细账", "个人部门明细账", "个人明细账", "个人三栏明细账".
QString TitleOf(GrMxzBook book);
// The window's name: "frmGrkmmx", "frmGrBmmx", "frmGrGrmx", "frmGrmx".
QString WindowNameOf(GrMxzBook book);

struct GrMxzQuery {
  GrMxzBook book = GrMxzBook::ByAccount;
  // ByAccount, ByDept, ThreeColumn: an upper-level account gathers its
  // sub-accounts' lines under its own code.
  QString account;
  QString dept;    // ByDept, ByPerson, ThreeColumn
  QString person;  // ByPerson, ThreeColumn
  // Periods; m1 = 0 reads the opening detail lines of period 0 as lines in
  // place of an opening balance.
  int m1 = 1, m2 = 12;
  bool includeUnposted = false;
  // Within each month the debit lines before the credit lines.
  bool debitFirst = false;
};

// The engine's condition of a query; the account's end-level flag is read
// from the archive (an account that is not there counts as end-level). The
// person's book (ByPerson) is scoped to the end accounts kept by person on
// which the person has a balance row or a voucher line.
books::BookCondition GrMxzCondition(DbConnection& conn, const GrMxzQuery& q);

// The one read of the person's book (ByPerson with a person) before its
// lines: each end account kept by person that the person has, with its
// chart facts, the person's and the department's names and the openings of
// its ledgers. GrMxzCondition asks it; `params` gets its values.
QString PersonLedgersSelect(const DbConnection& conn, const GrMxzQuery& q, QVariantList& params);

// Runs the book of `q` into `sink`: per key its opening (when not zero) and
// its lines with the running balance, then
// - ByAccount: after each person "个人小计", after each department "部门小计";
// - ByDept: after each person "个人小计";
// - ByPerson: after each account "科目小计";
// and a closing "合计" (amounts only by person); the three-column book ends
// each month with its 本月合计 and 本年累计 instead. Without any line in the
// months the books hold their openings alone. A stopped or failed run ends
// with the rows so far and no totals after them.
books::BookResult RunGrMxz(DbConnection& conn, const GrMxzQuery& q, books::BookSink& sink,
                           const std::function<bool(qint64 rows)>& progress = {});

// Accounts kept by person (code.bperson = 1), by code; leafOnly keeps the
// end-level ones. The condition dialogs list these.
QList<books::AccountEntry> PersonAccounts(DbConnection& conn, bool leafOnly = false);

}  // namespace individual
