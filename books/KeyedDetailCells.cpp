// The shared pieces of the auxiliary detail ledgers' cells and grids; see
// KeyedDetailCells.h.
#include "books/KeyedDetailCells.h"

#include "bookframe/YujMod.h"

namespace books {

// Lays out the columns of detail grids and turns a BookRow into cell texts. Both halves rest on
// one fixed block of fourteen figure columns: LayFiguredGrid puts it behind the lead columns,
// hides what the book format does not show and heads the sides, while FigureCell picks a row's
// value by its place in the same block. The functions keep no state between calls; account names
// and credit-normal accounts come in through a KeyedCellStyle, which LoadAccountsInto can fill
// beforehand.
QList<GridColumnDef> FigureColumnDefs(const FigureWidths& w) {
  using mdlBmXm::Align;
  // The order must stay that of GL_FIGURE_COLUMNS, because hiding, headings and cells find a
  // column by its place alone; captions such as 数量 occur three times and cannot identify one.
  return {
      {"单价", w.price, Align::Right},    {"汇率", w.rate, Align::Right},  {"数量", w.quantity, Align::Right},
      {"外币", w.foreign, Align::Right},  {"金额", w.money, Align::Right}, {"数量", w.quantity, Align::Right},
      {"外币", w.foreign, Align::Right},  {"金额", w.money, Align::Right}, {"方向", 300, Align::Centre},
      {"数量", w.quantity, Align::Right}, {"单价", w.price, Align::Right}, {"外币", w.foreign, Align::Right},
      {"汇率", w.rate, Align::Right},     {"金额", w.money, Align::Right}};
}

mdlBmXm::PrnGridLayout LayDetailGrid(const QList<GridColumnDef>& defs, const QSet<int>& hidden,
                                     const QList<int>& saved, SavedWidths rule, const QSet<int>& locked) {
  // A saved list shorter than the grid is ignored as a whole, since its widths could not be
  // matched to all columns.
  const bool useSaved = saved.size() >= defs.size();
  mdlBmXm::PrnGridLayout layout;
  layout.frozenCols = 4;
  for (int c = 0; c < defs.size(); ++c) {
    mdlBmXm::PrnColumn col;
    col.caption = QString::fromUtf8(defs[c].caption);
    const bool fromSaved = useSaved && (rule != SavedWidths::PositiveUnlessHidden || saved.at(c) > 0);
    // For a column with default 1100, a saved 0 gives 0 under UnlessHidden but 1100 under
    // PositiveUnlessHidden. If the column is hidden, a saved 500 shows only under OverHidden; the
    // other two rules keep it at 0.
    if (rule == SavedWidths::OverHidden)
      col.width = useSaved ? saved.at(c) : hidden.contains(c) ? 0 : defs[c].width;
    else
      col.width = hidden.contains(c) ? 0 : fromSaved ? saved.at(c) : defs[c].width;
    col.align = defs[c].align;
    col.locked = locked.contains(c);
    layout.cols << col;
  }
  return layout;
}

QList<GridColumnDef> DatedLead(const char* codeCaption) {
  using mdlBmXm::Align;
  return {{"", 0, Align::Left},           {"月", 340, Align::Left},         {"日", 340, Align::Left},
          {"凭证号数", 850, Align::Left}, {codeCaption, 1100, Align::Left}, {"科目名称", 2200, Align::Left},
          {"科目名称(E)", 0, Align::Left}};
}

void HeadYear(mdlBmXm::PrnGridLayout& layout, int year) {
  // Put in front because the side headings, if already laid, stand further right than columns 1
  // and 2.
  layout.groups.prepend(mdlBmXm::PrnGroup{1, 2, QString::number(year) + QStringLiteral("年")});
}

mdlBmXm::PrnGridLayout LayFiguredGrid(QList<GridColumnDef> lead, const FigureWidths& w, QSet<int> hidden,
                                      const QString& style, const QList<int>& saved, SavedWidths rule,
                                      const QSet<int>* locked) {
  // Taken before the figure block is appended: the lead's size is the block's first column, 7 for
  // DatedLead on its own.
  const FigureColumns figures = FigureColumnsFrom(static_cast<int>(lead.size()));
  lead += FigureColumnDefs(w);
  const BookFormat format = BookFormatOf(style.trimmed());
  hidden += FormatHiddenFigures(format, figures);
  // Without a locked set of its own, a book locks exactly the columns it hides, those of the
  // format included.
  mdlBmXm::PrnGridLayout layout = LayDetailGrid(lead, hidden, saved, rule, locked ? *locked : hidden);
  // Must follow the layout, because in 金额式 it overwrites captions that LayDetailGrid has just set.
  HeadSides(layout, format, figures);
  return layout;
}

QSet<int> FormatHiddenFigures(BookFormat format, const FigureColumns& f) {
  switch (format) {
    case BookFormat::Amount:
      return {f.price,    f.rate,   f.debitQty, f.debitFc, f.creditQty,
              f.creditFc, f.balQty, f.balPrice, f.balFc,   f.balRate};
    case BookFormat::QuantityAmount:
      return {f.rate, f.debitFc, f.creditFc, f.balFc, f.balRate};
    case BookFormat::ForeignAmount:
      return {f.price, f.debitQty, f.creditQty, f.balQty, f.balPrice};
    case BookFormat::QuantityForeign:
      break;
  }
  return {};
}

void HeadSides(mdlBmXm::PrnGridLayout& layout, BookFormat format, const FigureColumns& f) {
  // Each side has one visible column left here, so that column takes the side's name instead of 金额
  // and no group is needed.
  if (format == BookFormat::Amount) {
    layout.cols[f.debitAmt].caption = QStringLiteral("借方");
    layout.cols[f.creditAmt].caption = QStringLiteral("贷方");
    layout.cols[f.balAmt].caption = QStringLiteral("余额");
    return;
  }
  layout.groups << mdlBmXm::PrnGroup{f.debitQty, f.debitAmt, QStringLiteral("借方")}
                << mdlBmXm::PrnGroup{f.creditQty, f.creditAmt, QStringLiteral("贷方")}
                << mdlBmXm::PrnGroup{f.balQty, f.balAmt, QStringLiteral("余额")};
}

void LoadAccountsInto(DbConnection& conn, KeyedCellStyle& style) {
  AccountTraits t = LoadAccountTraits(conn);
  style.engNames = std::move(t.engNames);
  style.creditNormal = std::move(t.creditNormal);
}

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Type "A" and number 12 give "A-0012". The four digits are a minimum width, so 12345 is written
// in full. An empty type still leaves the dash, "-0012", unless bareWithoutType is set.
QString VoucherNoText(const BookRow& r, bool bareWithoutType) {
  const QString no = QStringLiteral("%1").arg(r.inoId, 4, 10, QLatin1Char('0'));
  return bareWithoutType && r.csign.isEmpty() ? no : r.csign + QLatin1Char('-') + no;
}

// Works on a copy, so the row keeps its own signs. A level balance can still hold a quantity or
// foreign amount: a quantity of 5 on a credit-normal account is shown as -5. The amount is not
// touched.
Figures ShownLevelBalance(const BookRow& r, bool applies, const QSet<QString>& creditNormal) {
  Figures b = r.balance;
  if (applies && r.dir == QStringLiteral("平") && creditNormal.contains(r.account)) {
    b.quantity = -b.quantity;
    b.foreign = Money() - b.foreign;
  }
  return b;
}

QString SideQuantity(const BookRow& r, bool credit, int quanDecimals) {
  if (r.kind == RowKind::Opening) return {};
  return YujMod::FormatQuan((credit ? r.credit : r.debit).quantity, quanDecimals);
}

QString SideForeign(const BookRow& r, bool credit) {
  return r.kind == RowKind::Opening ? QString() : YujMod::FormatMoney((credit ? r.credit : r.debit).foreign);
}

QString SideAmount(const BookRow& r, bool credit) {
  return r.kind == RowKind::Opening ? QString() : YujMod::FormatMoney((credit ? r.credit : r.debit).amount);
}

QString LeadText(const BookRow& r, LeadCell cell, bool named, const KeyedCellStyle& s) {
  const bool line = r.kind == RowKind::Line;
  switch (cell) {
    case LeadCell::Day:
      return line ? TwoDigits(r.date.day()) : QString();
    case LeadCell::Voucher:
      return line ? VoucherNoText(r) : QString();
    case LeadCell::Code:
      return named ? r.account : QString();
    case LeadCell::Name:
      return named ? r.accountName : QString();
    case LeadCell::NameEngl:
      return named ? s.engNames.value(r.account) : QString();
  }
  return {};
}

QString FigureCell(const BookRow& r, int figure, const KeyedCellStyle& s, bool negateLevel) {
  const bool line = r.kind == RowKind::Line;
  const int qd = s.base.quanDecimals;
  switch (figure) {
    case fig::kPrice:
      return line ? LineUnitPrice(r, s.base.priceDecimals) : QString();
    case fig::kRate:
      // A rate needs its currency for formatting, so a line with no currency code gets an empty
      // cell even when marked as foreign.
      return line && r.hasForeign && !r.currency.isEmpty()
                 ? YujMod::FormatRate(r.rate, s.base.Currency(r.currency))
                 : QString();
    case fig::kDebitQty:
      return SideQuantity(r, false, qd);
    case fig::kDebitFc:
      return SideForeign(r, false);
    case fig::kDebitAmt:
      return SideAmount(r, false);
    case fig::kCreditQty:
      return SideQuantity(r, true, qd);
    case fig::kCreditFc:
      return SideForeign(r, true);
    case fig::kCreditAmt:
      return SideAmount(r, true);
    case fig::kDir:
      return r.dir;
    case fig::kBalQty:
      return YujMod::FormatQuan(ShownLevelBalance(r, negateLevel, s.creditNormal).quantity, qd);
    case fig::kBalPrice: {
      if (line || IsCarryRow(r)) return {};
      const Figures b = ShownLevelBalance(r, negateLevel, s.creditNormal);
      // With a foreign currency the unit price comes from the foreign balance, otherwise from the
      // amount. Quantity and foreign balance are taken after the same negation, so their signs
      // stay matched.
      return YujMod::FormatPrice(b.quantity, r.hasForeign ? b.foreign : b.amount, s.base.priceDecimals);
    }
    case fig::kBalFc:
      return YujMod::FormatMoney(ShownLevelBalance(r, negateLevel, s.creditNormal).foreign);
    case fig::kBalRate:
      if (line || IsCarryRow(r) || r.currency.isEmpty()) return {};
      // A fixed rate takes precedence; only without one is the rate worked out from the foreign
      // balance and the amount.
      if (const auto fixed = FixedPeriodRate(r, s.base)) return *fixed;
      return YujMod::CalcRate(r.balance.foreign, r.balance.amount, s.base.Currency(r.currency));
    case fig::kBalAmt:
      return YujMod::FormatMoney(r.balance.amount);
    default:
      return {};
  }
}

// The leading unit price and rate answer false although a total has neither: FigureCell already
// leaves both empty on every row that is not a line.
bool AmountsOnlyBlank(int figure) {
  switch (figure) {
    case fig::kDebitQty:
    case fig::kDebitFc:
    case fig::kCreditQty:
    case fig::kCreditFc:
    case fig::kBalQty:
    case fig::kBalPrice:
    case fig::kBalFc:
    case fig::kBalRate:
      return true;
    default:
      return false;
  }
}

BookResult FailRun(BookSink& sink, const QString& message) {
  BookResult failed;
  failed.status = RunStatus::Failed;
  failed.message = message;
  // Begin is called even though no row follows, so the sink sees the start before the finish that
  // carries the failure.
  sink.Begin();
  sink.Finish(failed);
  return failed;
}

}  // namespace books
