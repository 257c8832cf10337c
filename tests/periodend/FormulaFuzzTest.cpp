// Randomized formulas with a fixed seed: the parser and the calculator never
// crash or hang, list one entry per call, and answer 0 to 3 only.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QStringList>
#include <random>

#include "periodend/FormulaCalc.h"
#include "periodend/basZZ.h"

namespace {

// Builds a well-formed formula from the grammar, counting its calls.
class Builder {
 public:
  // The generator is held by reference, so the caller's rng must outlive the Builder, and drawing
  // from it elsewhere, as valuesFor does between formulas, changes which formulas come next.
  explicit Builder(std::mt19937& rng) : rng_(rng) {}
  // Adds to calls without resetting it, so the caller passes zero for a fresh formula. pick(2)
  // gives 0 or 1, so an expression has one or two terms.
  QString Expr(int depth, int& calls) {
    QString s = Term(depth, calls);
    const int n = pick(2);
    for (int i = 0; i < n; ++i) s += (pick(2) ? QStringLiteral(" + ") : QStringLiteral("-")) + Term(depth, calls);
    return s;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  QString Term(int depth, int& calls) {
    QString s = Unary(depth, calls);
    const int n = pick(2);
    for (int i = 0; i < n; ++i) s += (pick(2) ? QStringLiteral("*") : QStringLiteral(" / ")) + Unary(depth, calls);
    return s;
  }
  // One time in six a minus is put in front and the draw is repeated, so runs such as "--5" occur,
  // also after a binary minus.
  QString Unary(int depth, int& calls) {
    if (pick(6) == 0) return QStringLiteral("-") + Unary(depth, calls);
    return Primary(depth, calls);
  }
  QString Primary(int depth, int& calls) {
    // At depth 3 the choice shrinks to a number or a call, which bounds the nesting at three pairs
    // of parentheses. Below that, 2 and 3 both mean a parenthesis.
    const int k = depth > 2 ? pick(2) : pick(4);
    if (k == 0) return QString::number(pick(1000)) + (pick(2) ? QStringLiteral(".") + QString::number(pick(100)) : QString());
    if (k == 1) {
      static const QStringList names = {"QC", "qm", "FS", "JE", "JG", "CE", "TY", "KVO", "XX"};
      // Some arguments hold a comma inside brackets or quotes, and none holds a call, so one
      // increment per name written gives the exact count.
      static const QStringList args = {"", "1001", "月", "年", "借", " dr ", "*", "(a,b)", "'x,y'", "^^^", "12"};
      ++calls;
      QString s = names[pick(names.size())] + QStringLiteral("(");
      const int n = pick(7);
      for (int i = 0; i < n; ++i) s += (i ? QStringLiteral(",") : QString()) + args[pick(args.size())];
      return s + QStringLiteral(")");
    }
    return QStringLiteral("(") + Expr(depth + 1, calls) + QStringLiteral(")");
  }
  std::mt19937& rng_;
};

QString valuesFor(int n, std::mt19937& rng) {
  QString v;
  std::uniform_int_distribution<int> d(-3, 3);
  // Yields one terminated entry per call, from -3.75 to 3.75; zero is among them and may end up as
  // a divisor.
  for (int i = 0; i < n; ++i) v += QString::number(d(rng) * 1.25) + QStringLiteral("\t\r\n");
  return v;
}

TEST(FormulaFuzz, WellFormedFormulasListEveryCallAndComputeOrReportAnError) {
  std::mt19937 rng(20261218);
  Builder b(rng);
  for (int i = 0; i < 3000; ++i) {
    int calls = 0;
    const QString f = b.Expr(0, calls);
    if (f.size() > FormulaCalc::kMaxLength) continue;  // the length bound is tested apart
    FormulaCalc calc;
    // Starting at -1 proves that Parse itself set the 0.
    int err = -1;
    QString list;
    calc.Parse(f, err, list);
    ASSERT_EQ(err, 0) << f.toStdString();
    EXPECT_EQ(basZZ::CountCalls(list), calls) << f.toStdString();
    double r = 0;
    calc.Calc(f, r, valuesFor(calls, rng));
    // A well-formed formula may still fail on its values, so 2 passes beside 0, while 1 and 3 do
    // not.
    EXPECT_TRUE(calc.ErrNo() == 0 || calc.ErrNo() == 2) << f.toStdString();
  }
}

TEST(FormulaFuzz, RandomTextNeverCrashesOrHangs) {
  std::mt19937 rng(7);
  static const QStringList pieces = {"QC(", "JG(", ")", "(", ",", "+", "-", "*", "/", " ", ".", "1", "23",
                                     "年", "'", "\"", "\t", "\r\n", "x", "CE()", "9999999999", "e5", "（"};
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < 20000; ++i) {
    QString f;
    const int n = std::uniform_int_distribution<int>(0, 40)(rng);
    for (int k = 0; k < n; ++k) f += pieces[std::uniform_int_distribution<int>(0, pieces.size() - 1)(rng)];
    FormulaCalc calc;
    int err = -1;
    // The marker text shows that a refused formula leaves the caller's list untouched.
    QString list = QStringLiteral("kept");
    calc.Parse(f, err, list);
    ASSERT_TRUE(err == 0 || err == 1) << f.toStdString();
    if (err != 0) {
      EXPECT_EQ(list, QStringLiteral("kept"));
      continue;
    }
    QString copy = list;
    const int calls = basZZ::CountCalls(copy);
    // Popping takes every entry off, one per listed call.
    int popped = 0;
    // Ends only if PopCall shortens a non-empty list each time.
    while (!copy.isEmpty()) {
      basZZ::PopCall(copy);
      ++popped;
    }
    EXPECT_EQ(popped, calls) << f.toStdString();
    double r = 0;
    calc.Calc(f, r, valuesFor(calls, rng));
    EXPECT_GE(calc.ErrNo(), 0);
    EXPECT_LE(calc.ErrNo(), 3);
  }
  // Checked after all rounds: 20000 ms for 20000 formulas, so an average of 1 ms each.
  EXPECT_LT(timer.elapsed(), 20000);
}

}  // namespace
