// The journal batch print: the journals of a range of accounts in one run,
// each on its own pages. This file decides, per account, which rows go to
// the printer and under which page number, so that books printed month by
// month continue their page numbers, a partial last page waits for the next
// run, and an account without movement can still get its page.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "books/BookRow.h"
#include "books/PrePrinted.h"
#include "books/Rjz.h"

class LedgerEnv;

namespace books::rjz {

struct BatchOptions {
  Kind kind = Kind::General;
  QString firstAccount, lastAccount;  // codes of the range, both included
  bool byMonth = true;                // 按月打印 (else 按日打印)
  int monthFrom = 1, monthTo = 1;
  QString dateFromText, dateToText;
  BookFormat format = BookFormat::Amount;
  // 打印科目设置中账页格式为所选账页格式的科目: accounts of another book
  // format are passed over.
  bool sameFormatOnly = false;
  bool printIdle = false;         // 若本期无发生也打印 (page numbers by month only)
  bool printPartialLast = false;  // 若最后一页未满页也打印
  bool expandCounter = false;
  bool counterCodeOnly = false;
  bool counterFirstGrade = true;
  // Page numbers run through the year (the account set's option); else
  // each printed range starts at page 1.
  bool numberByYear = false;
  int linesPerPage = 30;
  bool prePrinted = false;  // the account set prints on pre-printed paper
};

// Why a run is refused before it starts ("" = accepted).
QString CheckBatch(LedgerEnv& env, BatchOptions& o);

// The journal of one account for the batch: with page numbers through the
// year it starts at the first month the books offer (the pages before the
// range are only left out), else at the range itself.
Conditions BatchConditions(LedgerEnv& env, const BatchOptions& o, const QString& account);

// Whether the account (with its sub-accounts) has posted, valid lines of
// the months 1..12 in the range.
bool HasLines(LedgerEnv& env, const QString& account, const QDate& from, const QDate& to);

// The rows of one account that go to the printer.
using PagePlan = preprinted::PagePlan;

// Decides the pages of a journal whose rows carry their page carry rows
// (PageCarrySink with linesPerPage).
PagePlan PlanPages(LedgerEnv& env, const BatchOptions& o, const std::vector<BookRow>& rows);

// The row an account without lines prints: "上年结转" (the range starts in
// period 1, by months or by dates) or "期初余额", level.
BookRow IdleRow(LedgerEnv& env, const BatchOptions& o, const QString& account);

// The pre-printed layout of a book format (4 金额式, 5 外币金额式, 6
// 数量金额式); 0 for 数量外币式, which has none.
int PrePrintedTable(BookFormat format);

// The kind of a field of the journal's pre-printed layouts, and what a
// field of `kind` prints of a journal row's cells (RjzColumns).
int FieldKind(const QString& name);
QString FieldCell(const QStringList& cells, int kind);

}  // namespace books::rjz
