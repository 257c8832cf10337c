// The journal's cells and header; see RjzColumns.h.
#include "books/RjzColumns.h"

#include "outside/AccOptions.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace books::rjz {

namespace {

// Months and days as two digits, made without a format pass: every line
// row shows three of them.
QString Two(int n) {
  // Numbers that do not fit two digits are written as they are: 3 gives "03", 12 gives "12", 123
  // gives "123".
  if (n < 0 || n > 99) return QString::number(n);
  const QChar digits[2] = {QChar(u'0' + n / 10), QChar(u'0' + n % 10)};
  return QString(digits, 2);
}

// Rows that carry sums: the day, month and year totals, the page carry
// rows and a filter's 合计.
bool IsTotal(const BookRow& row) { return row.kind != RowKind::Line && row.kind != RowKind::Opening; }

// Rows that state a balance with its unit price and rate: the opening and
// the running totals (a line row states the balance alone).
bool StatesRates(const BookRow& row) {
  // A total with an empty side states no balance, so it gets no unit price or rate either; the
  // balance amount is blanked by the same sign.
  return row.kind == RowKind::Opening || (IsTotal(row) && !row.dir.isEmpty());
}

// Without a settlement code the cell stays empty even if there is a bill number. With a code, name
// "支票" and bill "0012" give "支票-0012"; a missing bill leaves the name, and a code not in the table
// leaves the bill number alone.
QString SettleText(const BookRow& row, const Style& style) {
  const QString settle = row.settle.trimmed();
  if (settle.isEmpty()) return {};
  const QString name = style.settleNames.value(settle);
  if (row.billNo.trimmed().isEmpty()) return name;
  return name.isEmpty() ? row.billNo : name + QLatin1Char('-') + row.billNo;
}

QString CounterCell(const BookRow& row, const Style& style) {
  // Code-only display takes the counter text as stored, but a text of blanks becomes an empty
  // cell. Rows marked as counter lines go through CounterText whatever the option says.
  if (!row.counterLine && style.counterCodeOnly)
    return QStringView(row.counter).trimmed().isEmpty() ? QString() : row.counter;
  return CounterText(row.counter, style);
}

}  // namespace

Style StyleOf(LedgerEnv& env, const Conditions& c) {
  // Starts from the style shared by the books and adds what the journal needs; the namespace is
  // spelled out because this function has the same name.
  Style style = books::StyleOf(env);
  style.counterFirstGrade = c.counterFirstGrade;
  // Expanding the counter accounts overrides code-only display, so CounterCell then uses
  // CounterText.
  style.counterCodeOnly = c.counterCodeOnly && !c.expandCounter;
  // The settlement names are read once here, so that SettleText looks them up in memory rather
  // than querying for each row. The codes are trimmed as keys because SettleText trims before its
  // lookup.
  auto rs =
      env.Conn().OpenRecordset(QStringLiteral("SELECT cSSCode, cSSName FROM SettleStyle"), dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext())
    style.settleNames.insert(rs->Fields(0).toString().trimmed(), rs->Fields(1).toString());
  return style;
}

QString Cell(const BookRow& row, int col, const Style& style) {
  const bool line = row.kind == RowKind::Line;
  const bool fc = row.hasForeign;
  const bool qty = row.hasQuantity;
  // Rows with movement are the lines and the totals. The opening row is neither, so its debit and
  // credit cells stay empty while its balance cells can be filled.
  const bool moves = line || IsTotal(row);
  const BookStyle& b = style;
  switch (col) {
    case kNian:
      return line ? Two(row.period) : QString();
    case kYue:
      // Lines and day totals take the month from their date; month and year totals use their
      // period instead. The opening row and page carry rows show none.
      if (line || row.kind == RowKind::DayTotal) return Two(row.date.month());
      return (row.kind == RowKind::MonthTotal || row.kind == RowKind::YearTotal) ? Two(row.period)
                                                                                 : QString();
    case kRi:
      // A day total belongs to one date and repeats it; the longer totals have no single day to
      // show.
      return line || row.kind == RowKind::DayTotal ? Two(row.date.day()) : QString();
    case kPzId:
      return line ? VoucherText(row.csign, row.inoId) : QString();
    case kDigest:
      return MarkedDigest(row, b);
    case kSettle:
      return line ? SettleText(row, style) : QString();
    case kCounter:
      return line ? CounterCell(row, style) : QString();
    case kPrice:
      if (!line || !qty) return {};
      // The two sides are added so that one expression serves debit and credit lines: with 10
      // units and 250 on the debit side and zeros on the credit side, 10 and 250 are passed on. A
      // line in foreign currency is priced in that currency.
      return YujMod::FormatPrice(
          row.debit.quantity + row.credit.quantity,
          fc ? row.debit.foreign + row.credit.foreign : row.debit.amount + row.credit.amount,
          b.priceDecimals);
    case kRate:
      return line ? YujMod::FormatRate(row.rate, style.Currency(row.currency)) : QString();
    case kDebitQty:
      // This guard repeats for the movement columns: the row must carry movement, and a quantity
      // or foreign cell also needs the row to have that measure.
      return moves && qty ? YujMod::FormatQuan(row.debit.quantity, b.quanDecimals) : QString();
    case kDebitFc:
      return moves && fc ? YujMod::FormatMoney(row.debit.foreign) : QString();
    case kDebitAmt:
      return moves ? YujMod::FormatMoney(row.debit.amount) : QString();
    case kCreditQty:
      return moves && qty ? YujMod::FormatQuan(row.credit.quantity, b.quanDecimals) : QString();
    case kCreditFc:
      return moves && fc ? YujMod::FormatMoney(row.credit.foreign) : QString();
    case kCreditAmt:
      return moves ? YujMod::FormatMoney(row.credit.amount) : QString();
    case kDir:
      return row.dir;
    case kBalQty:
      return qty ? YujMod::FormatQuan(row.balance.quantity, b.quanDecimals) : QString();
    case kBalPrice:
      // A unit price of the balance appears on the opening row and on totals that state a side; a
      // line shows its own price in kPrice.
      if (!StatesRates(row) || !qty) return {};
      return YujMod::FormatPrice(row.balance.quantity, fc ? row.balance.foreign : row.balance.amount,
                                 b.priceDecimals);
    case kBalFc:
      return fc ? YujMod::FormatMoney(row.balance.foreign) : QString();
    case kBalRate:
      if (!StatesRates(row) || !fc) return {};
      // With fixed rates the month and year rows state the period's rate.
      if (const auto fixed = FixedPeriodRate(row, style)) return *fixed;
      // Without a fixed rate the rate is worked out from the foreign and home balances of this
      // row.
      return YujMod::CalcRate(row.balance.foreign, row.balance.amount, style.Currency(row.currency));
    case kBalAmt:
      // An empty side means the row states no balance. A level account has the side "平", which is
      // not empty, so its amount still goes through FormatMoney.
      return row.dir.isEmpty() ? QString() : YujMod::FormatMoney(row.balance.amount);
    case kPerson:
      return line ? row.person : QString();
    case kCustomer:
      return line ? row.customer : QString();
    case kDept:
      return line ? row.dept : QString();
    case kItem:
      return line ? row.item : QString();
    case kSettleCode:
      return line ? row.settle : QString();
    case kBillNo:
      return line ? row.billNo : QString();
    case kMaker:
      return line ? row.maker : QString();
    case kChecker:
      return line ? row.checker : QString();
    case kSupplier:
      return line ? row.supplier : QString();
    case kOutSystem:
      return line ? row.outSystem : QString();
    default:
      // Ten consecutive columns from kDefine1 map to indexes 0..9 of `defines`; the upper bound
      // keeps the index inside that range. Other unknown columns give an empty cell.
      if (line && col >= kDefine1 && col < kDefine1 + 10)
        return row.defines[static_cast<size_t>(col - kDefine1)];
      return {};
  }
}

QStringList Cells(const BookRow& row, const Style& style) {
  QStringList cells;
  cells.reserve(kColumns);
  // Every column is filled, hidden ones included, so that a cell's index equals its column number;
  // FieldCell depends on that.
  for (int c = 0; c < kColumns; ++c) cells << Cell(row, c, style);
  return cells;
}

QString Caption(int col, BookFormat format) {
  // Indexed by column number, so the order must follow the column constants. The first entry is
  // empty because kNian is not shown.
  static const char* const kCaps[kHeaderColumns] = {
      "",     "月",   "日",   "凭证号数", "摘要", "结算号", "对方科目", "单价", "汇率", "数量", "外币",
      "金额", "数量", "外币", "金额",     "方向", "数量",   "单价",     "外币", "汇率", "金额"};
  // In 金额式 the amount columns carry the side captions themselves.
  if (format == BookFormat::Amount) {
    if (col == kDebitAmt) return QStringLiteral("借方");
    if (col == kCreditAmt) return QStringLiteral("贷方");
    if (col == kBalAmt) return QStringLiteral("余额");
  }
  // Columns beyond the header, and negative ones, have an empty caption.
  return col >= 0 && col < kHeaderColumns ? QString::fromUtf8(kCaps[col]) : QString();
}

QString Group(int col, BookFormat format, int year) {
  if (col == kYue || col == kRi) return QString::number(year) + QStringLiteral("年");
  // Caption already names the sides in this format, so a group above them would say the same
  // twice; the year over month and day is kept.
  if (format == BookFormat::Amount) return {};
  // The range tests rely on the columns of a side standing next to each other: quantity, foreign,
  // amount for debit and credit, and five columns for the balance.
  if (col >= kDebitQty && col <= kDebitAmt) return QStringLiteral("借方");
  if (col >= kCreditQty && col <= kCreditAmt) return QStringLiteral("贷方");
  if (col >= kBalQty && col <= kBalAmt) return QStringLiteral("余额");
  return {};
}

bool Shown(int col, BookFormat format, Kind kind) {
  // Columns from kHeaderColumns on still get cells from Cells(), but the grid does not show them.
  if (col == kNian || col >= kHeaderColumns) return false;
  if (col == kSettle) return kind == Kind::Bank;
  const bool qtyCol =
      col == kPrice || col == kDebitQty || col == kCreditQty || col == kBalQty || col == kBalPrice;
  const bool fcCol = col == kRate || col == kDebitFc || col == kCreditFc || col == kBalFc || col == kBalRate;
  // A format with both quantity and foreign currency shows both sets; the amount format is left
  // with the columns that belong to neither.
  if (qtyCol) return ShowsQuantity(format);
  if (fcCol) return ShowsForeign(format);
  return true;
}

// Relies on the column order: everything from the line's price to the balance amount holds
// numbers, apart from the side column in between.
bool IsNumeric(int col) { return col >= kPrice && col <= kBalAmt && col != kDir; }

int DefaultWidth(int col, const AccOptions& o) {
  switch (col) {
    case kNian:
      return 0;
    case kYue:
    case kRi:
      return 340;
    case kPzId:
      return 850;
    case kDigest:
      // Widths grow with the account set's options: a digest width of 20 gives 3600, and 14 money
      // digits give 1260 for the amount columns.
      return o.BreifWdth() * 180;
    case kSettle:
    // The settlement and counter account columns have no option of their own and share the width
    // of the amounts.
    case kCounter:
    case kDebitAmt:
    case kCreditAmt:
    case kBalAmt:
      return o.MnyDgt() * 90;
    case kPrice:
    case kBalPrice:
      return o.PriceLength() * 90;
    case kRate:
    case kBalRate:
      return o.ExchLength() * 90;
    case kDebitQty:
    case kCreditQty:
    case kBalQty:
      return o.QuanDgt() * 90;
    case kDebitFc:
    case kCreditFc:
    case kBalFc:
      return o.FgnCurDgt() * 90;
    case kDir:
      return 300;
    default:
      // The columns after the header end up here with width 0, in line with Shown, which hides
      // them.
      return 0;
  }
}

}  // namespace books::rjz
