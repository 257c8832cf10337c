// Expansion by counter account; see CounterExpand.h.
#include "books/CounterExpand.h"

#include <algorithm>
#include <ranges>

#include "books/BookSql.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace books {

CounterExpandSink::CounterExpandSink(BookSink& next, DbConnection& conn, const BookCondition& cond)
    : next_(next), conn_(conn), cond_(cond) {}

void CounterExpandSink::Begin() {
  next_.Begin();
  loaded_ = false;
}

// Read at the first row, inside the run, so that a failure ends the run as
// failed like any other.
void CounterExpandSink::Load() {
  loaded_ = true;
  lines_.clear();
  units_.clear();
  for (auto rs = conn_.OpenRecordset(QStringLiteral("SELECT ccode, cexch_name, cmeasure FROM code"),
                                     dbOpenForwardOnly);
       !rs->Eof(); rs->MoveNext())
    units_.insert(rs->Fields(0).toString(),
                  {rs->Fields(1).toString().trimmed(), rs->Fields(2).toString().trimmed()});
  QVariantList params;
  const QString select = sql::CounterVouchersSelect(cond_, params);
  auto rs = conn_.OpenRecordset(select, dbOpenForwardOnly, params);
  for (; !rs->Eof(); rs->MoveNext()) {
    VoucherLine& l = lines_.emplace_back();
    l.voucher = {static_cast<int>(rs->Int(0)), static_cast<int>(rs->Int(1)), static_cast<int>(rs->Int(2))};
    l.code = rs->Text(3);
    l.md = rs->Amount(4);
    l.mc = rs->Amount(5);
    l.mdF = rs->Amount(6);
    l.mcF = rs->Amount(7);
    l.ndS = rs->Dbl(8);
    l.ncS = rs->Dbl(9);
    l.digest = rs->Text(10);
    l.posted = rs->Int(11) == 1;
    l.date = sql::LineDate(rs->Fields(12));
    l.hasCounter = !rs->IsNull(13);
    l.inid = static_cast<int>(rs->Int(14));
  }
  // The query leaves the order to the engine (a sort of every line of the
  // vouchers cost more than the reading); the lines stand here by voucher
  // and place, as the rows show them.
  std::stable_sort(lines_.begin(), lines_.end(), [](const VoucherLine& a, const VoucherLine& b) {
    return a.voucher != b.voucher ? a.voucher < b.voucher : a.inid < b.inid;
  });
}

const CounterExpandSink::Unit& CounterExpandSink::UnitOf(const QString& code) const {
  static const Unit none;
  const auto it = units_.constFind(code);
  return it == units_.constEnd() ? none : *it;
}

bool CounterExpandSink::Row(const BookRow& row) {
  if (row.kind != RowKind::Line) return next_.Row(row);
  if (!loaded_) Load();
  const auto [first, last] = std::ranges::equal_range(lines_, VoucherId{row.period, row.isignseq, row.inoId}, {},
                                                       &VoucherLine::voucher);
  if (first == last) return next_.Row(row);
  const std::ranges::subrange lines(first, last);
  int own = 0, debits = 0, credits = 0;
  for (const VoucherLine& l : lines) {
    if (l.code == row.lineCode) ++own;
    if (!l.md.IsZero()) ++debits;
    if (!l.mc.IsZero()) ++credits;
  }
  const bool debitSide = !row.debit.amount.IsZero();
  // Alone on its account and alone on its side; anything else stays one row.
  if (own != 1 || (debitSide ? debits : credits) != 1 || (!debitSide && row.credit.amount.IsZero()))
    return next_.Row(row);
  auto isCounter = [debitSide](const VoucherLine& l) { return debitSide ? !l.mc.IsZero() : !l.md.IsZero(); };
  const auto counters = std::ranges::count_if(lines, isCounter);
  if (counters == 0) return next_.Row(row);

  // The balance before the line, from the balance after it.
  Figures net = row.dir == QStringLiteral("贷")
                    ? Figures{-row.balance.amount, -row.balance.foreign, -row.balance.quantity}
                    : row.balance;
  net.amount -= row.debit.amount - row.credit.amount;
  net.foreign -= row.debit.foreign - row.credit.foreign;
  net.quantity -= row.debit.quantity - row.credit.quantity;
  const Unit& ledger = UnitOf(row.account.isEmpty() ? row.lineCode : row.account);
  // One copy of the line for all its rows: each sets every field it changes.
  BookRow out = row;
  out.counterLine = true;
  std::ptrdiff_t shown = 0;
  for (const VoucherLine& c : lines) {
    if (!isCounter(c)) continue;
    const Unit& unit = UnitOf(c.code);
    // Foreign amounts and quantities move across only in the ledger's own
    // currency and unit.
    const bool fc = row.hasForeign && CodeRules::TwinCounts(ledger.currency, unit.currency);
    const bool qty = row.hasQuantity && CodeRules::TwinCounts(ledger.measure, unit.measure);
    out.date = c.date.isValid() ? c.date : row.date;
    out.digest = c.digest;
    out.posted = c.posted;
    out.counter = c.hasCounter ? c.code : QString();
    out.debit = Figures{c.mc, fc ? c.mcF : Money(), qty ? c.ncS : 0};
    out.credit = Figures{c.md, fc ? c.mdF : Money(), qty ? c.ndS : 0};
    net += out.debit;
    net.amount -= out.credit.amount;
    net.foreign -= out.credit.foreign;
    net.quantity -= out.credit.quantity;
    if (++shown == counters) {
      // The last row ends on the line's own balance, to the last figure.
      out.dir = row.dir;
      out.balance = row.balance;
    } else {
      const SignedBalance b{net};
      out.dir = b.Dir();
      out.balance = b.OnSide();
    }
    if (!next_.Row(out)) return false;
  }
  return true;
}

}  // namespace books
