// Expansion by counter account; see CounterExpand.h.
#include "books/CounterExpand.h"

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
  vouchers_.clear();
  units_.clear();
  for (auto rs = conn_.OpenRecordset(QStringLiteral("SELECT ccode, cexch_name, cmeasure FROM code"),
                                     dbOpenForwardOnly);
       !rs->Eof(); rs->MoveNext())
    units_.insert(rs->Fields(0).toString(),
                  {rs->Fields(1).toString().trimmed(), rs->Fields(2).toString().trimmed()});
  QVariantList params;
  const QString select = sql::CounterVouchersSelect(cond_, params);
  for (auto rs = conn_.OpenRecordset(select, dbOpenForwardOnly, params); !rs->Eof(); rs->MoveNext()) {
    VoucherLine l;
    l.code = rs->Fields(3).toString();
    l.md = Money::FromDb(rs->Fields(4));
    l.mc = Money::FromDb(rs->Fields(5));
    l.mdF = Money::FromDb(rs->Fields(6));
    l.mcF = Money::FromDb(rs->Fields(7));
    l.ndS = rs->Fields(8).toDouble();
    l.ncS = rs->Fields(9).toDouble();
    l.digest = rs->Fields(10).toString();
    l.posted = sql::LineInt(rs->Fields(11)) == 1;
    l.date = sql::LineDate(rs->Fields(12));
    l.hasCounter = !rs->Fields(13).isNull();
    vouchers_[VoucherId{sql::LineInt(rs->Fields(0)), sql::LineInt(rs->Fields(1)),
                        sql::LineInt(rs->Fields(2))}]
        .push_back(l);
  }
}

bool CounterExpandSink::Row(const BookRow& row) {
  if (row.kind != RowKind::Line) return next_.Row(row);
  if (!loaded_) Load();
  const auto it = vouchers_.constFind(VoucherId{row.period, row.isignseq, row.inoId});
  if (it == vouchers_.constEnd()) return next_.Row(row);
  const std::vector<VoucherLine>& lines = *it;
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
  std::vector<const VoucherLine*> counters;
  for (const VoucherLine& l : lines)
    if (debitSide ? !l.mc.IsZero() : !l.md.IsZero()) counters.push_back(&l);
  if (counters.empty()) return next_.Row(row);

  // The balance before the line, from the balance after it.
  Figures net = row.dir == QStringLiteral("贷")
                    ? Figures{-row.balance.amount, -row.balance.foreign, -row.balance.quantity}
                    : row.balance;
  net.amount -= row.debit.amount - row.credit.amount;
  net.foreign -= row.debit.foreign - row.credit.foreign;
  net.quantity -= row.debit.quantity - row.credit.quantity;
  const Unit ledger = units_.value(row.account.isEmpty() ? row.lineCode : row.account);
  for (size_t i = 0; i < counters.size(); ++i) {
    const VoucherLine& c = *counters[i];
    const Unit unit = units_.value(c.code);
    // Foreign amounts and quantities move across only in the ledger's own
    // currency and unit.
    const bool fc = row.hasForeign && CodeRules::TwinCounts(ledger.currency, unit.currency);
    const bool qty = row.hasQuantity && CodeRules::TwinCounts(ledger.measure, unit.measure);
    BookRow out = row;
    out.date = c.date.isValid() ? c.date : row.date;
    out.digest = c.digest;
    out.posted = c.posted;
    out.counterLine = true;
    out.counter = c.hasCounter ? c.code : QString();
    out.debit = Figures{c.mc, fc ? c.mcF : Money(), qty ? c.ncS : 0};
    out.credit = Figures{c.md, fc ? c.mdF : Money(), qty ? c.ndS : 0};
    net += out.debit;
    net.amount -= out.credit.amount;
    net.foreign -= out.credit.foreign;
    net.quantity -= out.credit.quantity;
    if (i + 1 == counters.size()) {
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
