// Expansion of a ledger by counter account (按对方科目展开), for the
// journals and the detail ledgers alike: a line that is the only line of its
// account in its voucher and the only one on its side of that voucher is
// shown as one row per line on the other side, each with that line's date,
// digest, posting mark and amounts mirrored onto the ledger's sides, its
// account as the counter account, each carrying the balance. Every other
// line stays as it is. A stage between the book engine and a sink (RunBook
// puts it there when the condition asks for expansion); the vouchers of the
// ledger's lines are read once, in one query, at the run's first line.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <vector>

#include "books/BookCondition.h"
#include "books/BookSink.h"

class DbConnection;

namespace books {

class CounterExpandSink : public BookSink {
 public:
  // cond: the run's condition (its months, last date, posting and account
  // scope say which voucher lines count).
  CounterExpandSink(BookSink& next, DbConnection& conn, const BookCondition& cond);

  void Begin() override;
  bool Row(const BookRow& row) override;
  void Finish(const BookResult& result) override { next_.Finish(result); }

  // A voucher: its period, type and number.
  struct VoucherId {
    int period = 0, signSeq = 0, number = 0;
    auto operator<=>(const VoucherId&) const = default;
  };
  struct VoucherLine {
    VoucherId voucher;
    int inid = 0;  // the line's place in its voucher
    QString code;
    QDate date;
    Money md, mc, mdF, mcF;
    double ndS = 0, ncS = 0;
    QString digest;
    bool hasCounter = false;  // the line names counter accounts (ccode_equal)
    bool posted = true;
  };

 private:
  void Load();
  struct Unit {
    QString currency, measure;
  };
  const Unit& UnitOf(const QString& code) const;  // none for a code the chart lacks
  BookSink& next_;
  DbConnection& conn_;
  BookCondition cond_;
  // The lines of the ledger's vouchers in one run, by voucher and place:
  // a voucher's lines are found by a binary search, and the whole is one
  // allocation to fill and to free instead of one per voucher.
  std::vector<VoucherLine> lines_;
  QHash<QString, Unit> units_;  // currency and unit of every account
  bool loaded_ = false;
};

}  // namespace books
