// Page carry rows; see PageCarry.h.
#include "books/PageCarry.h"

namespace books {

PageCarrySink::PageCarrySink(BookSink& next, int rowsPerPage) : next_(next), rowsPerPage_(rowsPerPage) {}

bool PageCarrySink::Carry(RowKind kind) {
  BookRow carry;
  carry.kind = kind;
  carry.account = last_.account;
  carry.accountName = last_.accountName;
  carry.hasForeign = last_.hasForeign;
  carry.hasQuantity = last_.hasQuantity;
  carry.currency = last_.currency;
  carry.key = last_.key;
  carry.keyNames = last_.keyNames;
  carry.accountTotal = last_.accountTotal;
  carry.period = last_.period;
  carry.label = kind == RowKind::CarryOut ? QStringLiteral("过次页") : QStringLiteral("承前页");
  // Between a month's totals and the next month's first line nothing is carried.
  carry.debit = afterTotal_ ? Figures() : debit_;
  carry.credit = afterTotal_ ? Figures() : credit_;
  carry.dir = last_.dir;
  carry.balance = last_.balance;
  ++pageRows_;
  return next_.Row(carry);
}

bool PageCarrySink::Row(const BookRow& row) {
  // A group's subtotal and the closing total end the ledgers before them on
  // their page.
  const bool closing = row.kind == RowKind::Subtotal || row.kind == RowKind::Total;
  const bool newLedger = !started_ || (!SameLedger(row, last_) && !closing);
  if (newLedger) {
    started_ = true;
    ++pages_;
    pageRows_ = 0;
    debit_ = credit_ = Figures();
    afterTotal_ = false;
  } else if (rowsPerPage_ >= 3 && pageRows_ >= rowsPerPage_ - 1) {
    if (!Carry(RowKind::CarryOut)) return false;
    ++pages_;
    pageRows_ = 0;
    if (!Carry(RowKind::CarryIn)) return false;
  }
  if (row.kind == RowKind::Line) {
    // A new month's lines start the carried sums afresh.
    if (afterTotal_) debit_ = credit_ = Figures();
    afterTotal_ = false;
    debit_ += row.debit;
    credit_ += row.credit;
  } else if (row.kind == RowKind::MonthTotal || row.kind == RowKind::YearTotal) {
    afterTotal_ = true;
  }
  last_ = row;
  ++pageRows_;
  return next_.Row(row);
}

}  // namespace books
