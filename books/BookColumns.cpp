// The cells of the book grids; see BookColumns.h.
#include "books/BookColumns.h"

#include <algorithm>
#include <memory>

#include "outside/AccOptions.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace books {

namespace {

// Turns book rows into cell text, one cell at a time. StyleOf reads decimals, currencies, account
// names and any fixed rates once into a BookStyle; DetailCell and JournalCell then work from the
// row and that style without querying the database themselves. Both switch on a column number, and
// the caption tables are indexed by the same numbers, so enum, switch and captions must change
// together.
QString Two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Openings and totals count as ledger rows; the detail ledger's balance price and balance rate are
// filled for these alone.
bool IsLedgerRow(const BookRow& row) { return row.kind != RowKind::Line; }

QString Money2(Money m) { return YujMod::FormatMoney(m); }

}  // namespace

YujMod::RateCurrency BookStyle::Currency(const QString& name) const {
  // An unlisted currency gets a default RateCurrency rather than an error.
  return currencies.value(name, YujMod::RateCurrency{});
}

BookStyle StyleOf(DbConnection& conn, int quanDecimals, int priceDecimals) {
  BookStyle style;
  style.quanDecimals = quanDecimals;
  style.priceDecimals = priceDecimals;
  auto cur = conn.OpenRecordset(QStringLiteral("SELECT cexch_name, bcal, iRateDec FROM foreigncurrency"));
  for (; !cur->Eof(); cur->MoveNext()) {
    YujMod::RateCurrency c;
    c.exchName = cur->Fields(0).toString();
    // A null bcal counts as calculating by multiplication; just a stored 0 turns it off. A null
    // iRateDec means 6 decimals.
    c.calcByMul = cur->Fields(1).isNull() || cur->Fields(1).toInt() != 0;
    c.rateDecimals = cur->Fields(2).isNull() ? 6 : cur->Fields(2).toInt();
    style.currencies.insert(c.exchName, c);
  }
  // The names live in a shared hash that the lambda below keeps alive. Copies of the style share
  // it, and lookups need neither the connection nor this function's locals.
  auto names = std::make_shared<QHash<QString, QString>>();
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT ccode, ccode_name FROM code"));
  for (; !rs->Eof(); rs->MoveNext()) names->insert(rs->Fields(0).toString(), rs->Fields(1).toString());
  style.accountName = [names](const QString& code) { return names->value(code); };
  return style;
}

BookStyle StyleOf(LedgerEnv& env) {
  BookStyle style = StyleOf(env.Conn(), env.Options().QuanDecDgt(), env.Options().PriceDecDgt());
  // Without a positive first grade length the default of 4 stays.
  if (env.GradeLen(0) > 0) style.firstGradeLen = env.GradeLen(0);
  if (env.Options().XchgRateStl()) {
    auto rates = env.Conn().OpenRecordset(
        QStringLiteral("SELECT cexch_name, iperiod, nflat FROM exch WHERE cdate IS NULL"), dbOpenForwardOnly);
    // The key is the currency name, "|" and the period as plain digits, such as "name|3" for
    // March. FixedPeriodRate builds the same key with QString::number, so a padded "03" would not
    // be found.
    for (; !rates->Eof(); rates->MoveNext())
      style.periodRates.insert(rates->Fields(0).toString() + QLatin1Char('|') + rates->Fields(1).toString(),
                               rates->Fields(2).toDouble());
  }
  return style;
}

std::optional<QString> FixedPeriodRate(const BookRow& row, const BookStyle& style) {
  // An empty table means there are no fixed rates to state, and the caller then works the rate out
  // from the balance.
  if (style.periodRates.isEmpty() || (row.kind != RowKind::MonthTotal && row.kind != RowKind::YearTotal))
    return std::nullopt;
  return YujMod::FormatRate(style.periodRates.value(row.currency + QLatin1Char('|') + QString::number(row.period)),
                            style.Currency(row.currency));
}

QString LineUnitPrice(const BookRow& r, int priceDecimals) {
  // The debit side wins when both sides have a quantity. With debit quantity 0 and credit quantity
  // 5 for 100, the price is formed from 5 and 100.
  const Figures* side = r.debit.quantity != 0 ? &r.debit : r.credit.quantity != 0 ? &r.credit : nullptr;
  if (!side) return {};
  return YujMod::FormatPrice(side->quantity, r.hasForeign ? side->foreign : side->amount, priceDecimals);
}

// Every line row of a book shows one: made in one allocation, the number's
// digits without a format pass.
QString VoucherText(const QString& csign, int number) {
  // A type already two columns wide gets no padding, a one-column type gets one space, and a wider
  // one is kept whole since the padding cannot go below 0.
  const int pad = std::max(0, 2 - LedgerEnv::TextWidth(csign));
  const QString digits = QString::number(number);
  QString out;
  out.reserve(csign.size() + pad + 1 + std::max<qsizetype>(4, digits.size()));
  out += csign;
  for (int i = 0; i < pad; ++i) out += QLatin1Char(' ');
  out += QLatin1Char('-');
  // The zero loop below would put its zeros in front of the minus sign and make -7 into "00-7", so
  // negative numbers go through arg.
  if (number < 0) return out + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
  // 7 gets three zeros and becomes "0007"; 12345 gets none and keeps its five digits.
  for (qsizetype i = digits.size(); i < 4; ++i) out += QLatin1Char('0');
  out += digits;
  return out;
}

namespace {

QString CounterPart(QStringView code, const BookStyle& style) {
  // With first-grade display and a length of 4, "100201" is cut to "1002" before the name lookup,
  // so name and code both belong to the top account. An unknown code leaves the name empty and
  // gives "(1002)".
  const QString c = (style.counterFirstGrade ? code.left(style.firstGradeLen) : code).toString();
  const QString name = style.accountName ? style.accountName(c) : QString();
  return name + QLatin1Char('(') + c + QLatin1Char(')');
}

}  // namespace

QString CounterText(const QString& stored, const BookStyle& style) {
  const QStringView text = QStringView(stored).trimmed();
  if (text.isEmpty()) return {};
  // Most lines name one counter account: no list to split and join.
  if (!text.contains(QLatin1Char(','))) return CounterPart(text, style);
  QStringList parts;
  for (QStringView code : text.split(QLatin1Char(','))) {
    code = code.trimmed();
    // Empty items are dropped, so "1002,,6001" gives two parts. Repeats stay: "100201,100202" cut
    // to first grade names account 1002 twice.
    if (!code.isEmpty()) parts << CounterPart(code, style);
  }
  return parts.join(QLatin1Char(','));
}

AccountTraits LoadAccountTraits(DbConnection& conn) {
  AccountTraits t;
  auto rs =
      conn.OpenRecordset(QStringLiteral("SELECT ccode, ccode_engl, bproperty FROM code"), dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) {
    const QString code = rs->Fields(0).toString();
    if (!rs->Fields(1).toString().isEmpty()) t.engNames.insert(code, rs->Fields(1).toString());
    // Only a stored 0 marks a credit account; a null bproperty is left out of the set.
    if (!rs->Fields(2).isNull() && rs->Fields(2).toInt() == 0) t.creditNormal.insert(code);
  }
  return t;
}

QString MarkedDigest(const BookRow& row, const BookStyle& style) {
  if (row.kind != RowKind::Line) return row.label;
  // Compose supplies the whole text when tails are set, and the star for an unposted line goes in
  // front of the result. Ledger rows have already returned their label, without a star.
  const QString digest = style.tails ? style.tails->Compose(row) : row.digest;
  return row.posted ? digest : QLatin1Char('*') + digest;
}

QString DetailCell(const BookRow& row, int col, const BookStyle& style) {
  using namespace detail;
  // These flags blank the cells that do not apply: `line` limits a cell to voucher lines, while
  // `fc` and `qty` depend on whether the row keeps foreign currency or quantity.
  const bool line = row.kind == RowKind::Line;
  const bool fc = row.hasForeign;
  const bool qty = row.hasQuantity;
  const YujMod::RateCurrency currency = style.Currency(row.currency);
  switch (col) {
    case kPeriod:
      return line ? Two(row.period) : QString();
    case kMonth:
      if (line) return Two(row.date.month());
      // Totals show their period as the month. An opening does so just in the monthly ledger,
      // where the list holds openings of different months.
      return (row.kind == RowKind::MonthTotal || row.kind == RowKind::YearTotal ||
              (style.monthly && row.kind == RowKind::Opening))
                 ? Two(row.period)
                 : QString();
    case kDay:
      return line ? Two(row.date.day()) : QString();
    case kVoucher:
      return line ? VoucherText(row.csign, row.inoId) : QString();
    case kCode:
      // Totals leave the account blank in a single-account book, but the monthly ledger mixes
      // accounts and needs it on every row.
      return (line || row.kind == RowKind::Opening || style.monthly) ? row.account : QString();
    case kName:
      return (line || row.kind == RowKind::Opening || style.monthly) ? row.accountName : QString();
    case kDigest:
      return MarkedDigest(row, style);
    case kCounter:
      return line ? CounterText(row.counter, style) : QString();
    case kPrice:
      if (!line || !qty) return {};
      // Both sides are added, so the used side comes through without a test: debit 0 and credit 5
      // give a quantity of 5, and the amounts are added the same way.
      return YujMod::FormatPrice(row.debit.quantity + row.credit.quantity,
                                 fc ? row.debit.foreign + row.credit.foreign : row.debit.amount + row.credit.amount,
                                 style.priceDecimals);
    case kRate:
      return line && fc ? YujMod::FormatRate(row.rate, currency) : QString();
    case kDebitQty:
      return qty ? YujMod::FormatQuan(row.debit.quantity, style.quanDecimals) : QString();
    case kDebitFc:
      return fc ? Money2(row.debit.foreign) : QString();
    case kDebitAmt:
      // An opening row states a balance, not a movement, so its debit and credit amounts stay
      // blank instead of showing a zero.
      return row.kind == RowKind::Opening ? QString() : Money2(row.debit.amount);
    case kCreditQty:
      return qty ? YujMod::FormatQuan(row.credit.quantity, style.quanDecimals) : QString();
    case kCreditFc:
      return fc ? Money2(row.credit.foreign) : QString();
    case kCreditAmt:
      return row.kind == RowKind::Opening ? QString() : Money2(row.credit.amount);
    case kDir:
      return row.dir;
    case kBalQty:
      return qty ? YujMod::FormatQuan(row.balance.quantity, style.quanDecimals) : QString();
    case kBalPrice:
      if (!IsLedgerRow(row) || !qty) return {};
      return YujMod::FormatPrice(row.balance.quantity, fc ? row.balance.foreign : row.balance.amount,
                                 style.priceDecimals);
    case kBalFc:
      return fc ? Money2(row.balance.foreign) : QString();
    case kBalRate:
      if (!IsLedgerRow(row) || !fc) return {};
      // Month and year rows state the fixed rate when there is one; other ledger rows, and all of
      // them under floating rates, get the rate implied by the foreign and local balances.
      if (const auto fixed = FixedPeriodRate(row, style)) return *fixed;
      return YujMod::CalcRate(row.balance.foreign, row.balance.amount, currency);
    case kBalAmt:
      return Money2(row.balance.amount);
    case kPerson:
      return row.person;
    case kCustomer:
      return row.customer;
    case kDept:
      return row.dept;
    case kItem:
      return row.item;
    case kSettle:
      return row.settle;
    case kBillNo:
      return row.billNo;
    case kMaker:
      return row.maker;
    case kChecker:
      return row.checker;
    case kSupplier:
      return row.supplier;
    case kOutSystem:
      return row.outSystem;
    default:
      // Columns 31 to 40 map to defines[0] to defines[9], so column 35 reads defines[4]. Column 41
      // has its own case above.
      if (col >= kDefine1 && col < kDefine1 + 10) return row.defines[col - kDefine1];
      return {};
  }
}

QStringList DetailCells(const BookRow& row, const BookStyle& style) {
  QStringList cells;
  cells.reserve(detail::kColumns);
  // A cell's list index equals its column number, hidden columns included, so callers can index
  // the result with the Col values.
  for (int c = 0; c < detail::kColumns; ++c) cells << DetailCell(row, c, style);
  return cells;
}

QString DetailCaption(int col, BookFormat format) {
  // Entries follow the order of detail::Col from 0 to 30; a column inserted in the enum needs its
  // caption at the same place here.
  static const char* const kCaps[] = {"",     "月",   "日",   "凭证号数", "科目编码", "科目名称", "摘要",
                                      "对方科目", "单价", "汇率", "数量",     "外币",     "金额",     "数量",
                                      "外币", "金额", "方向", "数量",     "单价",     "外币",     "汇率",
                                      "金额", "个人", "客户", "部门",     "项目",     "结算方式", "票号",
                                      "制单人", "审核人", "供应商"};
  // In 金额式 the amount columns carry the side captions themselves.
  if (format == BookFormat::Amount) {
    if (col == detail::kDebitAmt) return QStringLiteral("借方");
    if (col == detail::kCreditAmt) return QStringLiteral("贷方");
    if (col == detail::kBalAmt) return QStringLiteral("余额");
  }
  // The table ends at 30, so this check also keeps columns 31 to 41 from reading past it; they
  // have no caption.
  if (col < 0 || col > 30) return {};
  return QString::fromUtf8(kCaps[col]);
}

QString DetailGroup(int col, BookFormat format) {
  // The amount format has one column per side, and DetailCaption already names the side there.
  if (format == BookFormat::Amount) return {};
  if (col >= detail::kDebitQty && col <= detail::kDebitAmt) return QStringLiteral("借方");
  if (col >= detail::kCreditQty && col <= detail::kCreditAmt) return QStringLiteral("贷方");
  if (col >= detail::kBalQty && col <= detail::kBalAmt) return QStringLiteral("余额");
  return {};
}

bool DetailColumnShown(int col, BookFormat format, bool counterColumn) {
  using namespace detail;
  // Everything after the balance amount, column 21, is hidden whatever the format.
  if (col == kPeriod || col > kBalAmt) return false;
  if (col == kCounter) return counterColumn;
  const bool qtyCol = col == kPrice || col == kDebitQty || col == kCreditQty || col == kBalQty || col == kBalPrice;
  const bool fcCol = col == kRate || col == kDebitFc || col == kCreditFc || col == kBalFc || col == kBalRate;
  if (qtyCol) return ShowsQuantity(format);
  if (fcCol) return ShowsForeign(format);
  return true;
}

QString JournalCell(const BookRow& row, int col, const BookStyle& style) {
  using namespace journal;
  const bool line = row.kind == RowKind::Line;
  switch (col) {
    case kPeriod:
      return line ? Two(row.period) : QString();
    case kDate:
      return line ? row.date.toString(QStringLiteral("yyyy.MM.dd")) : QString();
    case kVoucher:
      return line ? VoucherText(row.csign, row.inoId) : QString();
    case kUpper: {
      if (!line || !style.accountName) return {};
      // The names of the account's grades from the top, joined by "/".
      QStringList names;
      // Grade lengths are not needed: each shorter prefix is tried and those that name an account
      // are kept. For "100201" the prefixes of 1 to 5 characters are looked up; if only "1002" is
      // known, the result is its name, "/" and the line's own name. The full code is left out of
      // the loop because lineName is appended after it.
      for (int len = 1; len < row.lineCode.size(); ++len) {
        const QString n = style.accountName(row.lineCode.left(len));
        if (!n.isEmpty()) names << n;
      }
      names << row.lineName;
      return names.join(QLatin1Char('/'));
    }
    case kCode:
      return line ? row.lineCode : QString();
    case kName:
      return line ? row.lineName : QString();
    case kNameEngl:
      return line ? row.lineNameEngl : QString();
    case kDigest:
      return MarkedDigest(row, style);
    case kDir:
      return row.dir;
    case kQuantity:
      // Debit and credit are added because this ledger has one quantity column, with the side
      // given by the direction column.
      return line && row.lineHasQuantity
                 ? YujMod::FormatQuan(row.debit.quantity + row.credit.quantity, style.quanDecimals)
                 : QString();
    case kForeign:
      return line && row.lineHasForeign ? Money2(row.debit.foreign + row.credit.foreign) : QString();
    case kAmount:
      // Unlike quantity and foreign amount, this is filled on total rows as well.
      return Money2(row.debit.amount + row.credit.amount);
    default:
      return {};
  }
}

QString JournalCaption(int col) {
  static const char* const kCaps[] = {"",     "日期", "凭证号数", "上级科目", "科目编码", "科目名称", "科目名称",
                                      "摘要", "方向", "数量",     "计量单位", "外币",     "外币名称", "金额"};
  // The bound is kColumns, so the table must hold exactly as many captions as journal::Col has
  // columns, in the same order.
  return col >= 0 && col < journal::kColumns ? QString::fromUtf8(kCaps[col]) : QString();
}

}  // namespace books
