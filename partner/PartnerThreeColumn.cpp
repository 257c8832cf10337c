// The partner three-column balance book; see PartnerThreeColumn.h.
#include "partner/PartnerThreeColumn.h"

#include "bookframe/YujMod.h"
#include "books/ZzMonthLedger.h"

namespace partner {

namespace {

// Leaves out the month and year-to-date rows of months without movements.
class MovedMonthsSink : public books::BookSink {
 public:
  // Only a reference is kept, so the wrapped sink must outlive this one.
  explicit MovedMonthsSink(books::BookSink& next) : next_(next) {}
  void Begin() override { next_.Begin(); }
  void Start(const books::LedgerStart& s) override { next_.Start(s); }
  bool Row(const books::BookRow& r) override {
    // The month total decides for itself and for the year-to-date row after it, so the month total
    // must come first. If month 3 has no debit and no credit, both its rows are dropped; month 4
    // decides afresh.
    if (r.kind == books::RowKind::MonthTotal) skip_ = r.debit.IsZero() && r.credit.IsZero();
    // True reports the dropped row as taken, so the reader carries on with the next one.
    if ((r.kind == books::RowKind::MonthTotal || r.kind == books::RowKind::YearTotal) && skip_) return true;
    return next_.Row(r);
  }
  void Finish(const books::BookResult& r) override { next_.Finish(r); }

 private:
  books::BookSink& next_;
  bool skip_ = false;
};

}  // namespace

books::BookResult RunThreeColumnBooks(LedgerEnv& env, Side side, const QString& account,
                                      const QStringList& partners, bool includeUnposted,
                                      books::BookSink& sink) {
  basGrwl::SlzzKeysQuery q;
  q.kind = side == Side::Customer ? basGrwl::SlzzKind::Customer : basGrwl::SlzzKind::Supplier;
  q.code = account;
  for (const QString& p : partners) q.keys.push_back({p, {}});
  q.includeUnposted = includeUnposted;
  MovedMonthsSink moved(sink);
  return basGrwl::LoadSlzzKeys(env, q, moved);
}

books::BookResult RunThreeColumnBalance(LedgerEnv& env, const PartnerQuery& q, books::BookSink& sink) {
  if (q.partner.isEmpty() || q.account.isEmpty()) {
    // When both are missing, the partner message wins.
    const books::BookResult r{books::RunStatus::Failed,
                              q.partner.isEmpty() ? PartnerRequiredText(q.side()) : kNoAccountText};
    // The sink still gets its Begin and Finish, so a refusal reaches it as a finished run without
    // rows, with the same result the caller receives.
    sink.Begin();
    sink.Finish(r);
    return r;
  }
  return RunThreeColumnBooks(env, q.side(), q.account, {q.partner}, q.includeUnposted, sink);
}

QStringList ThreeColumnCells(const books::BookRow& row, int quanDecimals) {
  // Rounding before the zero test leaves the cell blank for a remainder such as 0.004.
  const auto money = [](Money m) { return m.Round(2).IsZero() ? QString() : YujMod::FormatMoney(m); };
  const auto qty = [&](double v) { return YujMod::FormatQuan(v, quanDecimals); };
  // Only the total rows carry a month, padded to two digits: period 3 shows as "03".
  const bool month = row.kind == books::RowKind::MonthTotal || row.kind == books::RowKind::YearTotal;
  QStringList out{
      month ? QString::number(row.period).rightJustified(2, QLatin1Char('0')) : QString(), {}, {}, row.label};
  out << qty(row.debit.quantity) << money(row.debit.foreign) << money(row.debit.amount);
  out << qty(row.credit.quantity) << money(row.credit.foreign) << money(row.credit.amount);
  if (row.kind == books::RowKind::YearTotal) {
    // Four blanks stand in for the direction and the balance, so this row too has 4 + 6 + 4 = 14
    // cells.
    out << QString() << QString() << QString() << QString();
  } else {
    // The amount is shown unsigned because the direction cell before it tells the side.
    out << row.dir << qty(row.balance.quantity) << money(row.balance.foreign)
        << money(row.balance.amount.Abs());
  }
  return out;
}

}  // namespace partner
