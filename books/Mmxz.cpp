// Helpers of the book windows; see Mmxz.h.
#include "books/Mmxz.h"

#include <QRegularExpression>
#include <cmath>

#include "outside/LedgerEnv.h"

namespace mmxz {

// Small helpers for book windows that take codes, numbers and dates out of typed text, turn
// formatted money into plain digits and decide which keys a box accepts. The number, date and
// money readers answer unusable text with 0 or an empty string rather than an error. The start
// month and the date parsing depend on the LedgerEnv passed in; the rest work on their arguments
// alone.
QString GetCode(const QString& text) {
  const qsizetype blank = text.indexOf(QLatin1Char(' '));
  return blank < 0 ? text : text.left(blank);
}

int GetStartMonth(LedgerEnv& env) {
  const StartDateInfo& s = env.StartDate();
  // The start period counts only in the year the books began: a start in period 5 gives 5 when
  // logged in to that year and 1 in another. Periods outside 2 to 12 also give 1.
  if (s.StartYear != env.LoginDate().Year || s.StartPeriod <= 1 || s.StartPeriod > 12) return 1;
  return s.StartPeriod;
}

namespace {
// The leading number of a piece ("12abc" -> 12, "2.5" -> 2), halves to even.
qint64 LeadingNumber(const QString& piece) {
  static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
  const QRegularExpressionMatch m = number.match(piece);
  if (!m.hasMatch()) return 0;
  return static_cast<qint64>(std::nearbyint(m.captured(0).trimmed().toDouble()));
}
}  // namespace

// The result has n entries whatever the text holds: "1,,3" with n = 4 gives 1, 0, 3, 0, and
// "7,8,9" with n = 2 gives 7, 8.
QList<qint64> SplitLongs(int n, const QString& text) {
  QList<qint64> out(qMax(0, n), 0);
  if (text.isEmpty()) return out;
  QString rest = text;
  for (int i = 0; i < n; ++i) {
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    if (comma < 0) {
      out[i] = LeadingNumber(rest);
      break;
    }
    out[i] = LeadingNumber(rest.left(comma));
    rest = rest.mid(comma + 1);
  }
  return out;
}

QString DateToDot(const LedgerEnv& env, const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return {};
  QChar sep;
  for (QChar c : {QLatin1Char('-'), QLatin1Char('.'), QLatin1Char('/')})
    if (t.contains(c)) {
      sep = c;
      break;
    }
  if (sep.isNull()) return {};
  const qsizetype first = t.indexOf(sep);
  const qsizetype second = t.indexOf(sep, first + 1);
  if (second < 0) return {};
  const QDate date = env.StrToDate(t);
  if (!date.isValid() || date == LedgerEnv::NoDate()) return {};
  // Month and day are read from the text between and after the separators, the year from the
  // parsed date: "2024-3-5" becomes "2024.03.05".
  const int month = static_cast<int>(LeadingNumber(t.mid(first + 1, second - first - 1)));
  const int day = static_cast<int>(LeadingNumber(t.mid(second + 1)));
  return QStringLiteral("%1.%2.%3")
      .arg(date.year())
      .arg(month, 2, 10, QLatin1Char('0'))
      .arg(day, 2, 10, QLatin1Char('0'));
}

QString MoneyTextToNum(const QString& text) {
  if (text.trimmed().isEmpty()) return {};
  QString out;
  const qsizetype n = text.size();
  for (qsizetype pos = 1; pos <= n; ++pos) {
    // Read from the right, so that pos fixes each character's role: in "1,234.56" the point is at
    // 3 and the comma at 7, giving "1234.56".
    const QChar c = text.at(n - pos);
    const bool lead = pos == n;
    const bool sign = lead && (c == QLatin1Char('+') || c == QLatin1Char('-'));
    if (pos >= 21) continue;
    if (pos <= 2 || pos == 4) {
      if (!c.isDigit()) return {};
    } else if (pos == 3) {
      if (c != QLatin1Char('.')) return {};
    } else if (pos % 4 == 3) {  // 7, 11, 15, 19: the thousands separators
      if (c == QLatin1Char(',')) continue;
      // A sign may stand where a separator would, but only as the leftmost character, as in
      // "-123.45".
      if (!sign) return {};
    } else if (!c.isDigit() && !sign) {
      return {};
    }
    out.prepend(c);
  }
  return out;
}

bool GradeKeyPress(QChar key) {
  return key == QLatin1Char('\b') || (key >= QLatin1Char('1') && key <= QLatin1Char('6'));
}

bool NoQuoteKeyPress(QChar key) { return key != QLatin1Char('\'') && key != QLatin1Char('|'); }

// Judges the key against the text before it is entered: a sign passes only at the very start and
// when there is none yet, a point only once.
bool NumKeyPress(QChar key, const QString& text, int caret) {
  if (key == QLatin1Char('\b') || (key >= QLatin1Char('0') && key <= QLatin1Char('9'))) return true;
  if (key == QLatin1Char('+') || key == QLatin1Char('-'))
    return caret == 0 && !text.contains(QLatin1Char('+')) && !text.contains(QLatin1Char('-'));
  if (key == QLatin1Char('.')) return !text.contains(QLatin1Char('.'));
  return false;
}

}  // namespace mmxz
