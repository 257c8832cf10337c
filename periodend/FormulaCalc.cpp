// Hand-written recursive-descent parser of transfer formulas; see FormulaCalc.h.
#include "periodend/FormulaCalc.h"

#include <QStringList>
#include <cmath>
#include <limits>
#include <optional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kEntryEnd = QStringLiteral("\t\r\n");

struct SyntaxError {};
struct CalcError {};
struct ValueError {};

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x3000); }
bool isAsciiLetter(QChar c) {
  return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// One pass over the formula. Without values it only collects the calls;
// with values it also computes, taking one value per call in order.
class Parser {
 public:
  // Without values only the calls are collected; with values only the
  // result is computed.
  Parser(const QString& text, const std::vector<double>* values) : s_(text), values_(values) {}

  long double Run() {
    if (s_.size() > FormulaCalc::kMaxLength) throw SyntaxError();
    const long double v = expr(0);
    skipBlanks();
    if (pos_ != s_.size()) throw SyntaxError();
    if (values_ && used_ != static_cast<qsizetype>(values_->size())) throw ValueError();
    return v;
  }
  const QString& Calls() const { return calls_; }

 private:
  void skipBlanks() {
    while (pos_ < s_.size() && isBlank(s_[pos_])) ++pos_;
  }
  bool accept(QChar c) {
    skipBlanks();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  static long double checked(long double v) {
    if (!std::isfinite(v)) throw CalcError();
    return v;
  }

  long double expr(int depth) {
    if (depth > FormulaCalc::kMaxDepth) throw SyntaxError();
    long double v = term(depth);
    for (;;) {
      if (accept(QLatin1Char('+'))) {
        v = checked(v + term(depth));
      } else if (accept(QLatin1Char('-'))) {
        v = checked(v - term(depth));
      } else {
        return v;
      }
    }
  }

  long double term(int depth) {
    long double v = unary(depth);
    for (;;) {
      if (accept(QLatin1Char('*'))) {
        v = checked(v * unary(depth));
      } else if (accept(QLatin1Char('/'))) {
        const long double d = unary(depth);
        if (values_ && d == 0) throw CalcError();
        v = values_ ? checked(v / d) : 0;
      } else {
        return v;
      }
    }
  }

  long double unary(int depth) {
    // Each sign counts as a level, so "------…1" cannot exhaust the stack.
    if (depth > FormulaCalc::kMaxDepth) throw SyntaxError();
    if (accept(QLatin1Char('-'))) return -unary(depth + 1);
    if (accept(QLatin1Char('+'))) return unary(depth + 1);
    return primary(depth);
  }

  long double primary(int depth) {
    skipBlanks();
    if (pos_ >= s_.size()) throw SyntaxError();
    const QChar c = s_[pos_];
    if (c == QLatin1Char('(')) {
      ++pos_;
      const long double v = expr(depth + 1);
      if (!accept(QLatin1Char(')'))) throw SyntaxError();
      return v;
    }
    if (isDigit(c) || c == QLatin1Char('.')) return number();
    if (isAsciiLetter(c)) return call();
    throw SyntaxError();
  }

  long double number() {
    const qsizetype start = pos_;
    while (pos_ < s_.size() && isDigit(s_[pos_])) ++pos_;
    const qsizetype intDigits = pos_ - start;
    qsizetype fracDigits = 0;
    if (pos_ < s_.size() && s_[pos_] == QLatin1Char('.')) {
      ++pos_;
      const qsizetype f = pos_;
      while (pos_ < s_.size() && isDigit(s_[pos_])) ++pos_;
      fracDigits = pos_ - f;
    }
    if (intDigits + fracDigits == 0) throw SyntaxError();
    bool ok = false;
    const double v = s_.mid(start, pos_ - start).toDouble(&ok);
    if (!ok || !std::isfinite(v)) throw SyntaxError();
    return v;
  }

  // NAME "(" raw arguments ")": an argument runs to the next "," or ")" that
  // is outside nested parentheses and quotes, and keeps its text as typed.
  long double call() {
    const qsizetype start = pos_;
    while (pos_ < s_.size() && (isAsciiLetter(s_[pos_]) || isDigit(s_[pos_]) || s_[pos_] == QLatin1Char('_')))
      ++pos_;
    const QString name = s_.mid(start, pos_ - start);
    if (!accept(QLatin1Char('('))) throw SyntaxError();
    QStringList args;
    QString cur;
    int nest = 0;
    QChar quote;
    for (;;) {
      if (pos_ >= s_.size()) throw SyntaxError();
      const QChar c = s_[pos_++];
      // The call list is line-based: a line break or tab cannot be carried.
      if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')) throw SyntaxError();
      if (!quote.isNull()) {
        if (c == quote) quote = QChar();
        cur += c;
      } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        quote = c;
        cur += c;
      } else if (c == QLatin1Char('(')) {
        if (++nest > FormulaCalc::kMaxDepth) throw SyntaxError();
        cur += c;
      } else if (c == QLatin1Char(')') && nest > 0) {
        --nest;
        cur += c;
      } else if (c == QLatin1Char(',') && nest == 0) {
        args << cur.trimmed();
        cur.clear();
      } else if (c == QLatin1Char(')')) {
        // "F()" has no argument at all; "F(,)" has two empty ones.
        if (!args.isEmpty() || !cur.trimmed().isEmpty()) args << cur.trimmed();
        break;
      } else {
        cur += c;
      }
    }
    if (!values_) {
      calls_ += name + kCrLf;
      for (const QString& a : args) calls_ += a + kCrLf;
      calls_ += kEntryEnd;
      return 0;
    }
    if (used_ >= static_cast<qsizetype>(values_->size())) throw ValueError();
    const double v = (*values_)[static_cast<size_t>(used_++)];
    if (!std::isfinite(v)) throw ValueError();
    return v;
  }

  const QString& s_;
  const std::vector<double>* values_;
  qsizetype pos_ = 0;
  qsizetype used_ = 0;
  QString calls_;
};

}  // namespace

void FormulaCalc::Parse(const QString& formula, int& error, QString& callList) {
  try {
    Parser p(formula, nullptr);
    p.Run();
    callList = p.Calls();
    errNo_ = kOk;
  } catch (const SyntaxError&) {
    errNo_ = kSyntax;
  } catch (...) {
    errNo_ = kOther;
  }
  error = errNo_;
}

void FormulaCalc::Calc(const QString& formula, double& result, const QString& valueList) {
  QStringList texts = valueList.split(kEntryEnd);
  // The list ends with Tab CR LF, so the last entry is what follows it.
  if (!texts.isEmpty() && texts.last().trimmed().isEmpty()) texts.removeLast();
  std::vector<double> values;
  values.reserve(static_cast<size_t>(texts.size()));
  for (const QString& t : texts) {
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    // Not a number: refused when the formula comes to use it.
    values.push_back(ok ? v : std::numeric_limits<double>::quiet_NaN());
  }
  Calc(formula, result, values);
}

void FormulaCalc::Calc(const QString& formula, double& result, const std::vector<double>& values) {
  result = 0;
  try {
    Parser p(formula, &values);
    const long double v = p.Run();
    if (!std::isfinite(static_cast<double>(v))) throw CalcError();
    result = static_cast<double>(v);
    errNo_ = kOk;
  } catch (const SyntaxError&) {
    errNo_ = kSyntax;
  } catch (const CalcError&) {
    errNo_ = kCalc;
  } catch (...) {
    errNo_ = kOther;
  }
}
