// The three-column month grid; see ZzLayout.h.
#include "books/ZzLayout.h"

#include "bookframe/PubMod1Prn.h"
#include "bookframe/YujMod.h"
#include "books/BookRow.h"

namespace ZzLayout {

namespace {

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
  const bool amountOnly = f == books::BookFormatText(books::BookFormat::Amount);
  for (int c = 0; c < kCols; ++c) {
    Column& col = out.columns[static_cast<size_t>(c)];
    col.alignment = c <= kDigest ? 0 : (c == kDir ? 2 : 1);
    col.width = (saved && saved->size() >= kCols) ? saved->at(c) : DefaultWidth(c);
  }
  auto set = [&](int c, const char* top, const char* bottom) {
    out.columns[static_cast<size_t>(c)].top = QString::fromUtf8(top);
    out.columns[static_cast<size_t>(c)].bottom = QString::fromUtf8(bottom);
  };
  set(kMonth, "", "月");
  set(kDay, "", "日");
  out.columns[kMonth].top = out.columns[kDay].top = out.yearTitle;
  set(kVoucher, "凭证号数", "凭证号数");
  set(kDigest, "摘要", "摘要");
  set(kDir, "方向", "方向");
  for (int g = 0; g < 3; ++g) {
    const int first = g == 2 ? kBalQty : kDebitQty + 3 * g;
    const char* title = g == 0 ? "借方" : (g == 1 ? "贷方" : "余额");
    set(first, title, "数量");
    set(first + 1, title, "外币");
    set(first + 2, title, amountOnly ? title : "金额");
  }
  if (!(saved && saved->size() >= kCols)) {
    QList<int> hide;
    if (f == books::BookFormatText(books::BookFormat::Amount)) hide = {4, 5, 7, 8, 11, 12};
    else if (fmt == books::BookFormat::QuantityAmount) hide = {5, 8, 12};
    else if (fmt == books::BookFormat::ForeignAmount) hide = {4, 7, 11};
    for (int c : hide) out.columns[static_cast<size_t>(c)].width = 0;
  }
  out.columns[kMonthKey].width = 0;
  return out;
}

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
  for (int i = 0; i < kCols; ++i) c << QString();
  const bool month = row.kind == books::RowKind::MonthTotal || row.kind == books::RowKind::YearTotal;
  if (month) {
    c[kMonth] = QStringLiteral("%1").arg(row.period, 2, 10, QLatin1Char('0'));
    c[kMonthKey] = QString::number(row.period);
  }
  c[kDigest] = row.label;
  auto qty = [&](double v) { return YujMod::FormatQuan(v, quanDecimals); };
  if (row.kind != books::RowKind::Opening) {
    c[kDebitQty] = qty(row.debit.quantity);
    c[kDebitFgn] = YujMod::FormatMoney(row.debit.foreign);
    c[kDebitAmt] = YujMod::FormatMoney(row.debit.amount);
    c[kCreditQty] = qty(row.credit.quantity);
    c[kCreditFgn] = YujMod::FormatMoney(row.credit.foreign);
    c[kCreditAmt] = YujMod::FormatMoney(row.credit.amount);
  }
  c[kDir] = row.dir;
  c[kBalQty] = qty(row.balance.quantity);
  c[kBalFgn] = YujMod::FormatMoney(row.balance.foreign);
  c[kBalAmt] = YujMod::FormatMoney(row.balance.amount);
  return c;
}

QList<int> DataKinds() {
  QList<int> out;
  for (int c = 0; c < kCols; ++c) out << ((c <= kDigest || c == kDir) ? 10 : (IsQty(c) ? 7 : 5));
  return out;
}

}  // namespace ZzLayout
