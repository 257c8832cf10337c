// Totals over the keyed ledgers of a run, as stages between the engine and
// a window or print: the account's total over all its keys ("科目合计") and
// subtotals of two nested keys ("部门小计", "项目小计" ...) with the closing
// total ("合计"). Both pass every row of the engine on unchanged and add
// their own rows after the ledgers they sum.
#pragma once

#include <QHash>
#include <QMap>
#include <QString>

#include "books/BookCondition.h"
#include "books/BookSink.h"

namespace books {

// "科目合计": the key-name text of an account total's rows.
QString AccountTotalText();
// The caption of a subtotal over `item`: "部门小计", "项目小计", "个人小计",
// "客户小计", "供应商小计"; "小计" for the others.
QString SubtotalText(AuxItem item);

// After the last ledger of each account: the account's opening over all its
// keys (always, "平" when zero), then for every month with movements its
// month total and year-to-date row, the balance running over all keys; with
// grandTotal, one "合计" row over every ledger of the run at the end. The
// block's rows carry accountTotal and no key. A stopped or failed run adds
// nothing after the rows it stopped in.
class AccountTotalSink : public BookSink {
 public:
  AccountTotalSink(BookSink& next, const BookCondition& cond, bool grandTotal = false);

  void Begin() override { next_.Begin(); }
  void Start(const LedgerStart& start) override;
  bool Row(const BookRow& row) override;
  void Finish(const BookResult& result) override;

 private:
  struct Month {
    Figures debit, credit;
  };
  bool CloseAccount();
  void Into(const BookRow& ledger);

  BookSink& next_;
  const BookCondition& cond_;
  bool grandTotal_;
  bool open_ = false;
  bool stopped_ = false;
  BookRow account_;  // the account's own fields
  Figures net_, yearDebit_, yearCredit_;
  QMap<int, Month> months_;
  Figures grandNet_, grandDebit_, grandCredit_;
};

// Subtotals of a run keyed by at least two items, the first the outer group
// and the second the inner one (the key in either order gives either view):
// after each ledger with lines its inner subtotal (the ledger's lines, its
// closing balance), when the outer key changes the outer group's subtotal
// (openings and lines of its ledgers), and at the end one "合计". An inner
// subtotal carries its own caption in label and the outer group's in
// groupLabel. A stopped or failed run adds nothing after the rows it
// stopped in.
struct SubtotalOptions {
  // The outer group's subtotals; without them only the inner subtotals and
  // the closing total.
  bool outer = true;
  // The inner subtotal's caption; empty: SubtotalText of the key's second
  // item (a key of one item has none).
  QString innerCaption;
  // The closing "合计".
  bool grandTotal = true;
  // The closing total only after a line: a book of openings alone has none.
  bool totalAfterLines = false;
};

class NestedSubtotalSink : public BookSink {
 public:
  NestedSubtotalSink(BookSink& next, const BookCondition& cond, SubtotalOptions options = {});

  void Begin() override { next_.Begin(); }
  void Start(const LedgerStart& start) override;
  bool Row(const BookRow& row) override;
  void Finish(const BookResult& result) override;

 private:
  struct Group {
    Figures net, debit, credit;
    bool any = false;
  };
  bool CloseLedger();
  bool CloseOuter();
  BookRow SumRow(RowKind kind, const Group& g) const;
  bool Enter(const BookRow& ledger, const Figures& opening);

  BookSink& next_;
  QString outerCaption_, innerCaption_;
  SubtotalOptions options_;
  bool stopped_ = false;
  bool ledgerOpen_ = false;
  BookRow ledger_;   // the current ledger's own fields
  bool lines_ = false;  // the current ledger has lines
  bool anyLine_ = false;  // a line came
  Group inner_, outer_, grand_;
  BookRow outerRow_;  // the first ledger of the outer group
  bool outerOpen_ = false;
};

}  // namespace books
