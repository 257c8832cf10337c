// Header, digest, account and currency rules of the voucher bill's cells.
#include "voucher/BillCells.h"

#include <algorithm>
#include <cmath>

#include "outside/LedgerRecords.h"
#include "outside/TextChecks.h"
#include "voucher/basPubV.h"

namespace BillCells {

// ---- Header cells -------------------------------------------------------

QString SignTitle(const QString& typeName) {
  // GetByteLen counts a double-byte character as 2, so four Chinese characters (8 bytes) are still
  // spaced out, while five (10 bytes) come back unchanged.
  if (basPubV::GetByteLen(typeName) > 8) return typeName;
  QStringList chars;
  for (const QChar c : typeName) chars << QString(c);
  return chars.join(QLatin1Char(' '));
}

QString NormalizeSign(const QString& cell) { return cell.trimmed().toUpper(); }

NumberCell FormatNumberCell(const QString& cell) {
  bool ok = false;
  const int n = cell.trimmed().toInt(&ok);
  // An empty cell fails toInt and ends here too. The 4 in the next line is a minimum width: 7
  // becomes "0007", 12345 stays "12345".
  if (!ok || n <= 0 || n > 32767) return {};
  return {QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), n};
}

bool NumberTooLarge(const QString& cell) {
  const QString t = cell.trimmed();
  // Text with a sign, a letter or an inner blank is not called too large: "-5" and "12a" answer
  // false here, and FormatNumberCell reads both as 0.
  if (t.isEmpty() || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); })) return false;
  // Past the digits an int holds, the number is too large all the same.
  bool ok = false;
  const qlonglong n = t.toLongLong(&ok);
  return !ok || n > 32767;
}

int AttachmentsValue(const QString& cell) {
  // The empty test has to come first: toInt also fails on empty text, and -1 would then be lost
  // among the zeros.
  if (cell.trimmed().isEmpty()) return -1;
  bool ok = false;
  const int n = cell.trimmed().toInt(&ok);
  return ok ? n : 0;
}

QString ClosedMonthMessage(const QString& systemName) {
  if (systemName.isEmpty()) return QStringLiteral("制单日期所在月份已经结账，请重新输入日期");
  return QStringLiteral("制单日期所在月份已经结账[") + systemName + QStringLiteral("]，请重新输入日期");
}

QString CheckHeadDate(QString& text, const HeadDateRules& rules) {
  // The checks run on a copy because CheckDate rewrites the text it is given; a refused date must
  // leave the caller's text as typed.
  QString checked = text;
  if (!basPubV::CheckDate(checked)) return QStringLiteral("不是合法的公历日期");
  const QDate d = basPubV::StrToDate(checked);
  // An unset start date or system date switches its own check off. Both limits are inclusive, so
  // the start day itself passes.
  if (rules.startDate.isValid() && d < rules.startDate) return QStringLiteral("日期不能超前建账日期");
  if (rules.today.isValid() && d > rules.today) return QStringLiteral("日期不能滞后系统日期");
  // The year's bounds have no validity test like the two limits above, so the caller must fill
  // both.
  if (d < rules.yearFirst || d > rules.yearLast) return QStringLiteral("日期必须在当前会计年度内");
  // This comes after the year check so that periodOf is asked only about dates inside the login
  // year. Both functions must be set, else the month is not checked.
  if (rules.closedMonthText && rules.periodOf) {
    const QString closed = rules.closedMonthText(rules.periodOf(d));
    if (!closed.isEmpty()) return closed;
  }
  text = checked;
  return {};
}

// ---- Digest and account cells --------------------------------------------

QString TrimDigest(const QString& cell) {
  int i = 0;
  while (i < cell.size() && cell.at(i).isSpace() && !TextChecks::HasControlChar(cell.mid(i, 1))) ++i;
  // Only the front is cut: "  ab " becomes "ab ", and a cell of plain blanks becomes empty.
  return cell.mid(i);
}

DigestOutcome ApplyCommonDigest(const QString& cell, const QString& commonText, const QString& commonKmCode,
                                const QString& accountCell) {
  DigestOutcome out{cell, accountCell, false};
  if (!commonText.isEmpty()) out.digest = commonText;
  // An account already in the cell is never replaced; accountFilled then stays false even though
  // the digest text may have changed.
  if (!commonKmCode.isEmpty() && accountCell.isEmpty()) {
    out.account = commonKmCode;
    out.accountFilled = true;
  }
  return out;
}

QString ClearingMarkMessage(PzMode pzState, bool bankMark, bool personMark) {
  if (pzState != PzMode::Fill && pzState != PzMode::OutsideQuery) return {};
  // With both marks set, the bank's message is the one returned.
  if (bankMark) return QStringLiteral("此分录已在银行对账中两清,不能修改");
  if (personMark) return QStringLiteral("此分录已在个人往来对账中两清,不能修改");
  return {};
}

QString AccountChangeMessage(PzMode pzState, bool bankMark, bool personMark, bool codeEditable) {
  const QString marked = ClearingMarkMessage(pzState, bankMark, personMark);
  if (!marked.isEmpty()) return marked;
  // ClearingMarkMessage ignores its marks in OutsideFill, so there codeEditable alone decides. In
  // Fill it is the reverse: codeEditable has no effect.
  if ((pzState == PzMode::OutsideQuery || pzState == PzMode::OutsideFill) && !codeEditable) return QStringLiteral("此分录科目不能修改");
  return {};
}

bool KeepsAuxItems(const KmInfo& km) {
  if (km.HasAss || km.IsBankBook || !km.Measure.isEmpty()) return true;
  for (bool used : km.UseDefine)
    if (used) return true;
  return false;
}

QString AccountCellText(const QString& code, bool codeOnly, bool hasCurrency,
                        const std::function<QString(int style)>& kmName) {
  if (codeOnly || code.isEmpty()) return code;
  // The limits are exclusive: a name of 30 bytes fits beside currency columns, one of 31 does not.
  const int limit = hasCurrency ? 31 : 61;
  for (int style : {4, 5}) {
    const QString t = kmName(style);
    if (basPubV::GetByteLen(t) < limit) return t;
  }
  // Style 3 is taken without a length test, so this text may still exceed the limit.
  return kmName(3);
}

// ---- Currency, rate and quantity ------------------------------------------

double RoundTo(double value, int decimals) {
  const double p = std::pow(10.0, decimals);
  // 1.005 x 100 is stored as 100.49999999999999 and would round down to 1.00. Rounding to six
  // further decimals first restores 100.5, which gives 1.01.
  const double cleaned = std::nearbyint(value * p * 1e6) / 1e6;  // drop binary noise first
  // Negative values are mirrored so that halves go away from zero on both sides: -2.5 with 0
  // decimals gives -3, where a plain floor(x + 0.5) would give -2.
  return (cleaned < 0 ? -std::floor(-cleaned + 0.5) : std::floor(cleaned + 0.5)) / p;
}

Money Conv(Money foreign, double rate, const ExchRule& exch, int moneyDec) {
  if (rate == 0) return {};
  // 100 foreign at rate 7.2 gives 720 when CalcByMul is set, else 100 / 7.2 = 13.89 with two
  // decimals. The zero test above keeps the division defined.
  return exch.CalcByMul ? foreign.Mul(rate, moneyDec) : foreign.Div(rate, moneyDec);
}

Money Back(Money amount, double rate, const ExchRule& exch) {
  if (rate == 0) return {};
  // The operations are those of Conv swapped. Because of the rounding the way back is not exact:
  // 100 home at rate 7 gives 14.29 foreign, which Conv turns into 100.03.
  return exch.CalcByMul ? amount.Div(rate, 2) : amount.Mul(rate, 2);
}

double RateFrom(Money amount, Money foreign, const ExchRule& exch) {
  if (amount.IsZero() || foreign.IsZero()) return 0;
  const double a = static_cast<double>(amount.Units());
  const double f = static_cast<double>(foreign.Units());
  // The quotient relies on both Units() counting in the same scale, which then cancels out. The
  // sign is dropped, so amounts on opposite signs still give a positive rate.
  return RoundTo(std::fabs(exch.CalcByMul ? a / f : f / a), exch.RateDecDgt);
}

Money CheckedHome(Money foreign, double rate, const ExchRule& exch) {
  if (rate == 0) return {};
  // Four decimals are kept whatever the money setting, so that rounding to cents does not blur the
  // difference Disagrees measures: 33.33 x 7.1234 gives 237.4229, which is 0.0029 off a stored
  // 237.42.
  return exch.CalcByMul ? foreign.Mul(rate, 4) : foreign.Div(rate, 4);
}

bool Disagrees(Money computed, Money reference, const ExchRule& exch) {
  const Money limit = Money::FromDouble(std::fabs(exch.ErrLimit), 4);
  // A difference equal to the limit passes. With the default limit of 0, any difference disagrees.
  return (computed - reference).Abs() > limit;
}

namespace {

QString fixed(double v, int decimals) { return QString::number(v, 'f', decimals < 0 ? 0 : decimals); }

// A money value without padding zeros: 100, 100.5.
QString plain(Money m) {
  QString t = m.Format(4);
  // Zeros may go only behind a decimal point; "100" without one would shrink to "1".
  if (t.contains(QLatin1Char('.'))) {
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  }
  return t;
}

QString blankZero(double v, int decimals) {
  // The rounded value is tested, so 0.004 with two decimals shows the blank and not "0.00".
  return RoundTo(v, decimals) == 0 ? QStringLiteral(" ") : fixed(v, decimals);
}

}  // namespace

QString DisagreementText(Money reference, Money foreign, double rate, const ExchRule& exch,
                         const DisagreementForm& form) {
  const QString op = exch.CalcByMul ? QStringLiteral("*") : QStringLiteral("/");
  const QString rateText = fixed(rate, exch.RateDecDgt + (form.newLineAmountColumn ? 1 : 0));
  const QString foreignText = form.foreignUnformatted ? plain(foreign) : foreign.Format(2);
  // For home 721, foreign 100 and rate 7.2 with four decimals, the bracketed line reads [721.00 -
  // 100.00*7.2000].
  return QStringLiteral("[金额 - 外币") + op + QStringLiteral("汇率]超出误差, 是否确认?") +
         (form.extraBlank ? QStringLiteral(" ") : QString()) + QStringLiteral("\r\n[") + reference.Format(2) +
         QStringLiteral(" - ") + foreignText + op + rateText + QStringLiteral("]\r\n\r") +
         QStringLiteral("(注：确认后可在需调整误差处按<F11>进行反算)");
}

QString RateText(double rate, int decimals) { return blankZero(rate, decimals); }
QString QuantityText(double quantity, int decimals) { return blankZero(quantity, decimals); }
QString PriceText(double price, int decimals) { return blankZero(price, decimals); }

double QuantityFrom(Money amount, double price, int quanDec) {
  if (price == 0) return 0;
  // The quantity keeps its sign, -100 at price 20 gives -5, whereas PriceFrom takes the absolute
  // value so that a price is never negative.
  return RoundTo(amount.ToDouble() / price, quanDec);
}

double PriceFrom(Money amount, double quantity, int priceDec) {
  if (quantity == 0) return 0;
  return RoundTo(std::fabs(amount.ToDouble() / quantity), priceDec);
}

}  // namespace BillCells
