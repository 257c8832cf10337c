// Account totals and nested subtotals of keyed ledgers; see KeyTotals.h.
#include "books/KeyTotals.h"

#include "books/BookEngine.h"

namespace books {

QString AccountTotalText() { return QStringLiteral("科目合计"); }

QString SubtotalText(AuxItem item) {
  switch (item) {
    case AuxItem::Dept: return QStringLiteral("部门小计");
    case AuxItem::ItemClass:
    case AuxItem::Item: return QStringLiteral("项目小计");
    case AuxItem::Person: return QStringLiteral("个人小计");
    case AuxItem::Customer: return QStringLiteral("客户小计");
    case AuxItem::Supplier: return QStringLiteral("供应商小计");
    default: break;
  }
  return QStringLiteral("小计");
}

namespace {

// Nets are kept with debit positive, so a credit balance comes out negative; the debit is added
// whole, the credit taken off field by field.
void AddNet(Figures& net, const Figures& debit, const Figures& credit) {
  net += debit;
  net.amount -= credit.amount;
  net.foreign -= credit.foreign;
  net.quantity -= credit.quantity;
}

void SetBalance(BookRow& row, const Figures& net) {
  const SignedBalance b{net};
  row.dir = b.Dir();
  row.balance = b.OnSide();
}

// The fields of a ledger's rows that name its account, without its key.
BookRow AccountFields(const BookRow& ledger) {
  BookRow r;
  r.account = ledger.account;
  r.accountName = ledger.accountName;
  r.hasForeign = ledger.hasForeign;
  r.hasQuantity = ledger.hasQuantity;
  r.currency = ledger.currency;
  return r;
}

// Rows the engine makes for a ledger, as against the rows a stage adds.
bool LedgerRowKind(const BookRow& row) {
  // Account total rows carry ordinary kinds such as Opening or MonthTotal, so the kind alone
  // cannot tell them apart; without the flag, a stage placed behind AccountTotalSink would take
  // them for a ledger.
  return !row.accountTotal && row.kind != RowKind::Subtotal && row.kind != RowKind::Total;
}

}  // namespace

// ---- account totals -------------------------------------------------------

AccountTotalSink::AccountTotalSink(BookSink& next, const BookCondition& cond, bool grandTotal)
    : next_(next), cond_(cond), grandTotal_(grandTotal) {}

// Relies on all ledgers of an account arriving one after another: an account that came back later
// would get a second block. The previous account is closed before the reset because CloseAccount
// reads account_, net_ and months_.
void AccountTotalSink::Into(const BookRow& ledger) {
  if (open_ && ledger.account == account_.account) return;
  if (!CloseAccount()) return;
  account_ = AccountFields(ledger);
  account_.accountTotal = true;
  open_ = true;
  net_ = yearDebit_ = yearCredit_ = Figures();
  months_.clear();
}

// Into runs before the start is passed on, so the previous account's block lands between its last
// ledger and this one.
void AccountTotalSink::Start(const LedgerStart& start) {
  if (stopped_) return;
  Into(start.ledger);
  net_ += start.net;
  yearDebit_ += start.yearDebit;
  yearCredit_ += start.yearCredit;
  grandNet_ += start.net;
  next_.Start(start);
}

bool AccountTotalSink::Row(const BookRow& row) {
  if (stopped_) return false;
  if (LedgerRowKind(row)) Into(row);
  // Into may just have written the previous account's block, and the next stage can refuse rows
  // there.
  if (stopped_) return false;
  // Only lines are summed. The engine's own opening and total rows pass through uncounted, as they
  // would count the same movements twice.
  if (row.kind == RowKind::Line && LedgerRowKind(row)) {
    // The opening detail lines of period 0 belong to the opening.
    if (row.period == 0) {
      AddNet(net_, row.debit, row.credit);
    } else {
      // The first line of a period creates its entry; QMap keeps the periods ascending, which the
      // running balance in CloseAccount needs.
      Month& m = months_[row.period];
      m.debit += row.debit;
      m.credit += row.credit;
    }
    grandDebit_ += row.debit;
    grandCredit_ += row.credit;
    AddNet(grandNet_, row.debit, row.credit);
  }
  if (!next_.Row(row)) stopped_ = true;
  return !stopped_;
}

// Clears open_ first, so a repeated call writes nothing. Returns false only once the next stage
// has refused a row.
bool AccountTotalSink::CloseAccount() {
  if (!open_) return true;
  open_ = false;
  auto out = [this](const BookRow& r) {
    if (!stopped_ && !next_.Row(r)) stopped_ = true;
    return !stopped_;
  };
  BookRow opening = account_;
  opening.kind = RowKind::Opening;
  opening.period = cond_.monthFrom;
  opening.label = cond_.openingLabel.isEmpty() ? OpeningText(cond_.monthFrom) : cond_.openingLabel;
  SetBalance(opening, net_);
  if (!out(opening)) return false;
  // With an opening of 100 debit, a month 3 of debit 50 and credit 30 gives balance 120, and a
  // month 5 of credit 20 gives 100. The cumulative figures start from the ledgers' year figures
  // instead: 200 debit before the range becomes 250 after month 3.
  Figures run = net_, cumDebit = yearDebit_, cumCredit = yearCredit_;
  for (auto it = months_.cbegin(); it != months_.cend(); ++it) {
    if (it->debit.IsZero() && it->credit.IsZero()) continue;
    AddNet(run, it->debit, it->credit);
    cumDebit += it->debit;
    cumCredit += it->credit;
    BookRow month = account_;
    month.period = it.key();
    SetBalance(month, run);
    if (cond_.monthTotals) {
      month.kind = RowKind::MonthTotal;
      month.label = MonthSumText(it.key());
      month.debit = it->debit;
      month.credit = it->credit;
      if (!out(month)) return false;
    }
    if (cond_.yearTotals) {
      // Reuses the month's row: the balance is the same, only kind, label, debit and credit
      // change.
      month.kind = RowKind::YearTotal;
      month.label = YearSumText(it.key());
      month.debit = cumDebit;
      month.credit = cumCredit;
      if (!out(month)) return false;
    }
  }
  return true;
}

// The last account has no successor to close it, so it is closed here, ahead of the total. Finish
// is passed on in every case, also after a stop or failure.
void AccountTotalSink::Finish(const BookResult& result) {
  if (result.IsComplete() && !stopped_ && CloseAccount() && grandTotal_) {
    BookRow total;
    total.kind = RowKind::Total;
    total.label = QStringLiteral("合计");
    total.hasForeign = account_.hasForeign;
    total.hasQuantity = account_.hasQuantity;
    total.currency = account_.currency;
    total.debit = grandDebit_;
    total.credit = grandCredit_;
    SetBalance(total, grandNet_);
    if (!next_.Row(total)) stopped_ = true;
  }
  next_.Finish(result);
}

// ---- nested subtotals -----------------------------------------------------

NestedSubtotalSink::NestedSubtotalSink(BookSink& next, const BookCondition& cond, SubtotalOptions options)
    : next_(next), options_(std::move(options)) {
  if (!cond.key.empty()) outerCaption_ = SubtotalText(cond.key[0]);
  if (cond.key.size() > 1) innerCaption_ = SubtotalText(cond.key[1]);
  if (!options_.innerCaption.isEmpty()) innerCaption_ = options_.innerCaption;
}

// Takes account and period from ledger_, so it must run before Enter replaces that with the next
// ledger.
BookRow NestedSubtotalSink::SumRow(RowKind kind, const Group& g) const {
  BookRow r = AccountFields(ledger_);
  r.kind = kind;
  r.period = ledger_.period;
  r.debit = g.debit;
  r.credit = g.credit;
  SetBalance(r, g.net);
  return r;
}

bool NestedSubtotalSink::CloseLedger() {
  if (!ledgerOpen_) return true;
  ledgerOpen_ = false;
  // A ledger with an opening but no lines gets no inner subtotal; its opening still counts in the
  // outer group and the total.
  if (lines_) {
    BookRow r = SumRow(RowKind::Subtotal, inner_);
    r.groupLevel = 2;
    r.key = ledger_.key;
    r.keyNames = ledger_.keyNames;
    r.label = innerCaption_;
    r.groupLabel = outerCaption_;
    if (!next_.Row(r)) stopped_ = true;
  }
  // Only the lines are added, since Enter has already put the opening into both nets. Opening 100
  // and debit 40: the outer net got 100 on entry and gets 40 here, 140 in all; adding inner_.net
  // would give 240.
  for (Group* g : {&outer_, &grand_}) {
    g->debit += inner_.debit;
    g->credit += inner_.credit;
    AddNet(g->net, inner_.debit, inner_.credit);
  }
  return !stopped_;
}

bool NestedSubtotalSink::CloseOuter() {
  if (!outerOpen_) return true;
  outerOpen_ = false;
  // Without outer subtotals the group is still tracked and closed, just not written.
  if (!options_.outer) return true;
  BookRow r = SumRow(RowKind::Subtotal, outer_);
  r.groupLevel = 1;
  r.key = outerRow_.key.mid(0, 1);
  r.keyNames = outerRow_.keyNames.mid(0, 1);
  r.label = r.groupLabel = outerCaption_;
  if (!next_.Row(r)) stopped_ = true;
  return !stopped_;
}

// The ledger closes before the outer group, because CloseLedger moves its lines into outer_; the
// other way round the group's subtotal would lack its last ledger.
bool NestedSubtotalSink::Enter(const BookRow& ledger, const Figures& opening) {
  if (ledgerOpen_ && SameLedger(ledger, ledger_)) return true;
  if (!CloseLedger()) return false;
  const QString outer = ledger.key.value(0);
  // A change of account also starts a new group, even when the outer key stays the same.
  if (!outerOpen_ || outer != outerRow_.key.value(0) || ledger.account != outerRow_.account) {
    if (!CloseOuter()) return false;
    outerRow_ = ledger;
    outerOpen_ = true;
    outer_ = Group();
  }
  ledger_ = ledger;
  ledgerOpen_ = true;
  lines_ = false;
  inner_ = Group();
  inner_.net = opening;
  outer_.net += opening;
  grand_.net += opening;
  grand_.any = true;
  return true;
}

void NestedSubtotalSink::Start(const LedgerStart& start) {
  if (stopped_) return;
  if (Enter(start.ledger, start.net)) next_.Start(start);
}

bool NestedSubtotalSink::Row(const BookRow& row) {
  if (stopped_) return false;
  if (LedgerRowKind(row)) {
    // For a ledger already opened by Start this returns at once and keeps its opening; one first
    // seen through a row starts from zero.
    if (!Enter(row, {})) return false;
    if (row.kind == RowKind::Line) {
      lines_ = anyLine_ = true;
      inner_.debit += row.debit;
      inner_.credit += row.credit;
      AddNet(inner_.net, row.debit, row.credit);
    }
  }
  if (!next_.Row(row)) stopped_ = true;
  return !stopped_;
}

void NestedSubtotalSink::Finish(const BookResult& result) {
  // The closing order matters: the last ledger flows into outer_ and grand_, then the outer
  // subtotal is written, then the total. A run without any ledger leaves grand_.any false and gets
  // no total.
  if (result.IsComplete() && !stopped_ && CloseLedger() && CloseOuter() && grand_.any &&
      options_.grandTotal && (anyLine_ || !options_.totalAfterLines)) {
    BookRow total = SumRow(RowKind::Total, grand_);
    total.label = QStringLiteral("合计");
    if (!next_.Row(total)) stopped_ = true;
  }
  next_.Finish(result);
}

}  // namespace books
