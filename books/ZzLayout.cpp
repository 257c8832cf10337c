// The three-column month grid; see ZzLayout.h.
#include "books/ZzLayout.h"

#include "bookframe/PubMod1Prn.h"
#include "bookframe/YujMod.h"
#include "books/BookRow.h"

namespace ZzLayout {

namespace {

// Lays out the fifteen-column month grid and fills its cells; RestoreLayout1 builds a longer
// column list with a numbering of its own. Widths come from a saved list or the zwconst globals,
// with a fallback while a global is not above 0, and a width of 0 hides a column. InitSlGrid,
// Cells and DataKinds rely on the same column indexes, partly written as plain numbers, so moving
// a column means changing the hide lists and Resizable as well.
bool IsQty(int c) { return c == kDebitQty || c == kCreditQty || c == kBalQty; }
bool IsFgn(int c) { return c == kDebitFgn || c == kCreditFgn || c == kBalFgn; }

int Or(int global, int fallback) { return global > 0 ? global : fallback; }

}  // namespace

QList<int> Layout::VisibleColumns() const {
  QList<int> out;
  for (int c = 0; c < kCols; ++c)
    if (Visible(c)) out << c;
  return out;
}

int DefaultWidth(int c) {
  switch (c) {
    case kMonth:
    case kDay: return 340;
    case kVoucher: return 850;
    case kDigest: return Or(zwconst::gBreifWidth, 2880);
    case kDir: return 300;
    case kMonthKey: return 0;
    default: break;
  }
  if (IsQty(c)) return Or(zwconst::gQuanWidth, 1080);
  if (IsFgn(c)) return Or(zwconst::gFgnCurWidth, 1260);
  return Or(zwconst::gMnyWidth, 1260);
}

Layout InitSlGrid(const QString& format, int loginYear, const QList<qint16>* saved) {
  Layout out;
  out.yearTitle = QString::number(loginYear) + QStringLiteral("年");
  const QString f = format.trimmed();
  const books::BookFormat fmt = books::BookFormatOf(f);
  // Compares the text itself, since an Amount answer from BookFormatOf is not taken as proof that
  // the text names that format.
  const bool amountOnly = f == books::BookFormatText(books::BookFormat::Amount);
  for (int c = 0; c < kCols; ++c) {
    Column& col = out.columns[static_cast<size_t>(c)];
    col.alignment = c <= kDigest ? 0 : (c == kDir ? 2 : 1);
    // A list shorter than kCols is ignored as a whole, which also keeps at(c) in range.
    col.width = (saved && saved->size() >= kCols) ? saved->at(c) : DefaultWidth(c);
  }
  auto set = [&](int c, const char* top, const char* bottom) {
    out.columns[static_cast<size_t>(c)].top = QString::fromUtf8(top);
    out.columns[static_cast<size_t>(c)].bottom = QString::fromUtf8(bottom);
  };
  set(kMonth, "", "月");
  set(kDay, "", "日");
  // Has to come after the two calls above, which write empty top captions for month and day.
  out.columns[kMonth].top = out.columns[kDay].top = out.yearTitle;
  set(kVoucher, "凭证号数", "凭证号数");
  set(kDigest, "摘要", "摘要");
  set(kDir, "方向", "方向");
  for (int g = 0; g < 3; ++g) {
    // Debit starts at 4 and credit at 7, but the balance at 11 and not 10, because the direction
    // column stands between them.
    const int first = g == 2 ? kBalQty : kDebitQty + 3 * g;
    const char* title = g == 0 ? "借方" : (g == 1 ? "贷方" : "余额");
    set(first, title, "数量");
    set(first + 1, title, "外币");
    set(first + 2, title, amountOnly ? title : "金额");
  }
  // Only default widths are narrowed to the format; a saved list already carries its own hidden
  // columns as zeros.
  if (!(saved && saved->size() >= kCols)) {
    QList<int> hide;
    if (f == books::BookFormatText(books::BookFormat::Amount)) hide = {4, 5, 7, 8, 11, 12};
    else if (fmt == books::BookFormat::QuantityAmount) hide = {5, 8, 12};
    else if (fmt == books::BookFormat::ForeignAmount) hide = {4, 7, 11};
    for (int c : hide) out.columns[static_cast<size_t>(c)].width = 0;
  }
  // Holds for saved widths too: a list with 500 at index 14 still leaves the month key hidden.
  out.columns[kMonthKey].width = 0;
  return out;
}

// The numbers are the columns a format shows by default, less month, day, voucher and direction.
// The answer depends on the format alone, not on the widths in use.
bool Resizable(const QString& format, int c) {
  switch (books::BookFormatOf(format)) {
    case books::BookFormat::Amount: return c == 3 || c == 6 || c == 9 || c == 13;
    case books::BookFormat::ForeignAmount: return QList<int>{3, 5, 6, 8, 9, 12, 13}.contains(c);
    case books::BookFormat::QuantityAmount: return QList<int>{3, 4, 6, 7, 9, 11, 13}.contains(c);
    case books::BookFormat::QuantityForeign: return (c >= 3 && c <= 9) || (c >= 11 && c <= 13);
  }
  return false;
}

QStringList Cells(const books::BookRow& row, int quanDecimals) {
  QStringList c;
  // All cells must exist before the assignments by index below; those not set stay empty.
  for (int i = 0; i < kCols; ++i) c << QString();
  const bool month = row.kind == books::RowKind::MonthTotal || row.kind == books::RowKind::YearTotal;
  if (month) {
    // March shows as "03", while the hidden key holds plain "3".
    c[kMonth] = QStringLiteral("%1").arg(row.period, 2, 10, QLatin1Char('0'));
    c[kMonthKey] = QString::number(row.period);
  }
  c[kDigest] = row.label;
  // Foreign and quantity figures belong to an account that keeps a currency
  // or a unit; a parent without one would otherwise show its sub-accounts'
  // foreign amounts (of any currency) or quantities (of any unit) summed.
  auto qty = [&](double v) { return row.hasQuantity ? YujMod::FormatQuan(v, quanDecimals) : QString(); };
  auto fgn = [&](Money v) { return row.hasForeign ? YujMod::FormatMoney(v) : QString(); };
  // An opening row leaves its debit and credit cells empty instead of showing zero figures; its
  // direction and balance are still written.
  if (row.kind != books::RowKind::Opening) {
    c[kDebitQty] = qty(row.debit.quantity);
    c[kDebitFgn] = fgn(row.debit.foreign);
    c[kDebitAmt] = YujMod::FormatMoney(row.debit.amount);
    c[kCreditQty] = qty(row.credit.quantity);
    c[kCreditFgn] = fgn(row.credit.foreign);
    c[kCreditAmt] = YujMod::FormatMoney(row.credit.amount);
  }
  c[kDir] = row.dir;
  c[kBalQty] = qty(row.balance.quantity);
  c[kBalFgn] = fgn(row.balance.foreign);
  c[kBalAmt] = YujMod::FormatMoney(row.balance.amount);
  return c;
}

// Positions in the list are the numbers the hide lists use: 0 to 13 the leading columns, 14 to 16
// debit, 17 to 19 credit, 20 direction, 21 to 25 balance. Inserting a column shifts each number
// after it.
std::vector<Column> RestoreLayout1(const QString& format, int subKind, int language) {
  const int q = Or(zwconst::gQuanWidth, 1080), f = Or(zwconst::gFgnCurWidth, 1260), m = Or(zwconst::gMnyWidth, 1260),
            price = Or(zwconst::gPriceWidth, 1080), rate = Or(zwconst::gExchWidth, 900),
            digest = Or(zwconst::gBreifWidth, 2880);
  const int dept = subKind == 2 ? 850 : (subKind == 1 ? 1100 : 2200);
  const int person = subKind == 1 ? 850 : 1100;
  auto down = [](const char* t, int w, int a = 0) { return Column{QString::fromUtf8(t), QString::fromUtf8(t), w, a}; };
  std::vector<Column> c = {{QStringLiteral("年"), QStringLiteral("年"), 0, 0},
                           {QStringLiteral("月"), QStringLiteral("月"), 0, 0},
                           down("日期", 1120), down("凭证号数", 850), down("科目编码", 1800), down("科目名称", 1800),
                           down("科目名称", 1800), down("部门编码", dept), down("部门名称", dept),
                           down("个人编码", person), down("个人名称", person), down("摘要", digest),
                           down("单价", price, 1), down("汇率", rate, 1)};
  const bool amountOnly = format.trimmed() == books::BookFormatText(books::BookFormat::Amount);
  for (const char* side : {"借方", "贷方"}) {
    const QString s = QString::fromUtf8(side);
    c.push_back({s, QStringLiteral("数量"), q, 1});
    c.push_back({s, QStringLiteral("外币"), f, 1});
    // In the amount format the lower header repeats the upper one, as the amount is the only
    // column left of its side.
    c.push_back({s, amountOnly ? s : QStringLiteral("金额"), m, 1});
  }
  c.push_back(down("方向", 300, 2));
  const QString bal = QStringLiteral("余额");
  c.push_back({bal, QStringLiteral("数量"), q, 1});
  c.push_back({bal, QStringLiteral("单价"), price, 1});
  c.push_back({bal, QStringLiteral("外币"), f, 1});
  c.push_back({bal, QStringLiteral("汇率"), rate, 1});
  c.push_back({bal, amountOnly ? bal : QStringLiteral("金额"), m, 1});
  QList<int> hide;
  switch (books::BookFormatOf(format)) {
    case books::BookFormat::Amount: hide = {12, 13, 14, 15, 17, 18, 21, 22, 23, 24}; break;
    case books::BookFormat::QuantityAmount: hide = {13, 15, 18, 23, 24}; break;
    case books::BookFormat::ForeignAmount: hide = {12, 14, 17, 21, 22}; break;
    case books::BookFormat::QuantityForeign: break;
  }
  // A text that BookFormatOf answers as Amount without being that format's own text hides nothing
  // by format. This must stay before the switch below, or the columns hidden for `subKind` would
  // be lost as well.
  if (!amountOnly && books::BookFormatOf(format) == books::BookFormat::Amount) hide.clear();
  switch (subKind) {
    case 1: hide << 4 << 5 << 6; break;
    case 2: hide << 4 << 5 << 6 << 7 << 8; break;
    // Columns 5 and 6 carry the same caption, and `language` decides which one stays: 1 keeps 5,
    // any other value keeps 6.
    case 3: hide << 7 << 8 << 9 << 10 << (language == 1 ? 6 : 5); break;
    case 4: hide << 4 << 5 << 6 << 7 << 8 << 9 << 10; break;
    default: break;
  }
  // Hidden columns stay in the list with width 0, so the positions of the others do not move. A
  // number listed twice does no harm.
  for (int i : hide) c[static_cast<size_t>(i)].width = 0;
  return c;
}

QList<int> DataKinds() {
  QList<int> out;
  // Whatever is neither text nor quantity gets 5, which includes the foreign currency columns and
  // the month key.
  for (int c = 0; c < kCols; ++c) out << ((c <= kDigest || c == kDir) ? 10 : (IsQty(c) ? 7 : 5));
  return out;
}

}  // namespace ZzLayout
