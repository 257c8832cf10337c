// Balance table conditions; see YebConditions.h.
#include "books/YebConditions.h"

#include <QRegularExpression>

#include "books/Yeb.h"
#include "books/ZzConditions.h"
#include "outside/CondFields.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"

namespace {

// Checks the conditions typed for a balance table, turns them into the fields of a Yeb, and
// converts them to and from a list of numbered items. CheckYebConditions reports the first problem
// and names the field it lies in; ApplyYebConditions reports nothing, so the check belongs before
// it. Both read balance bounds and grades through the same helpers, so a text means the same
// number in each.
const QString kCaption = QStringLiteral("提示信息");

// The number at the start of a text, 0 when there is none.
Money LeadingAmount(const QString& text) {
  // Each part of the pattern is optional, so it matches any text, perhaps with nothing captured.
  // At most four decimals are taken: "12.34567 yuan" gives 12.3456.
  static const QRegularExpression re(QStringLiteral("^\\s*[+-]?\\d*(\\.\\d{0,4})?"));
  QString head = re.match(text).captured(0).trimmed();
  bool ok = false;
  const Money m = Money::Parse(head.remove(QLatin1Char(',')), &ok);
  return ok ? m : Money();
}

// A balance bound as typed: an amount, thousands separators and all ("1,000"
// is a thousand, not one); any other text counts by its leading number.
Money Bound(const QString& text) {
  bool ok = false;
  const Money m = Money::Parse(text.trimmed(), &ok);
  return ok ? m : LeadingAmount(text);
}

// Text that is no whole number counts as grade 0.
int Grade(const QString& text) { return text.trimmed().toInt(); }

}  // namespace

// The position in the ledger's period list counted from one, so a match on the third entry gives
// 3; 0 means no entry has this text.
int MonthOfText(LedgerEnv& env, const QString& text) {
  const QString t = text.trimmed();
  for (int i = 0; i < env.Periods().Count(); ++i)
    if (env.Periods().MonthText(i) == t) return i + 1;
  return 0;
}

YebConditions::Field CheckYebConditions(LedgerEnv& env, YebConditions& c, EngineReporter& reporter) {
  using Field = YebConditions::Field;
  if (c.monthStart.trimmed().isEmpty() || c.monthEnd.trimmed().isEmpty()) {
    reporter.Info(kCaption, QStringLiteral("请输入起始月份！"));
    return Field::Month;
  }
  // Grades are compared only when both are filled in; one left blank leaves that side open.
  if (!c.gradeStart.trimmed().isEmpty() && !c.gradeEnd.trimmed().isEmpty() &&
      Grade(c.gradeStart) > Grade(c.gradeEnd)) {
    reporter.Info(kCaption, QStringLiteral("起始级次不能大于终止级次！"));
    return Field::Grade;
  }
  if (!c.yeEnd.trimmed().isEmpty() && Bound(c.yeEnd) < Bound(c.yeStart)) {
    reporter.Info(kCaption, QStringLiteral("余额下限不能大于余额上限！"));
    return Field::Balance;
  }
  // Result 2 points to the end account, any other non-zero result to the start account.
  const int bad = ResolveAccountRange(env, c.kmStart, c.kmEnd, reporter, EngineReporter::Icon::Error);
  if (bad != 0) return bad == 2 ? Field::KmEnd : Field::KmStart;
  return Field::None;
}

void ApplyYebConditions(LedgerEnv& env, const YebConditions& c, Yeb& yeb) {
  // The sense is reversed here: include set gives 0.
  yeb.bInClude = c.include ? 0 : 1;
  yeb.StartCode = c.kmStart;
  // The suffix lengthens the bound, 1002 becoming 1002我, so that sub-codes such as 100201 stay
  // within it where the comparison ranks this character after digits.
  yeb.EndCode = c.kmEnd + QStringLiteral("我");
  yeb.StartPeriod = MonthOfText(env, c.monthStart);
  yeb.EndPeriod = MonthOfText(env, c.monthEnd);
  // A blank bound becomes zero, so Yeb receives the same value for it as for a typed 0.
  yeb.BalanceCond1 = c.yeStart.trimmed().isEmpty() ? Money() : Bound(c.yeStart);
  yeb.BalanceCond2 = c.yeEnd.trimmed().isEmpty() ? Money() : Bound(c.yeEnd);
  yeb.bEnd = c.allEnd;
  yeb.GradeCond1 = c.gradeStart.trimmed().isEmpty() ? 0 : Grade(c.gradeStart);
  yeb.GradeCond2 = c.gradeEnd.trimmed().isEmpty() ? 0 : Grade(c.gradeEnd);
  yeb.cKmLx = c.kmClass.trimmed();
  // Only the part before the first space is kept: "USD Dollar" gives "USD".
  yeb.sCondWbName = c.currency.section(QLatin1Char(' '), 0, 0).trimmed();
}

namespace {
using Y = YebConditions;
// One table serves both directions, so changing a number here changes which field an existing item
// fills.
const CondField<Y> kYebFields[] = {{1, nullptr, &Y::monthStart},
                                   {2, nullptr, &Y::monthEnd},
                                   {3, nullptr, &Y::kmStart},
                                   {4, nullptr, &Y::kmEnd},
                                   {5, nullptr, &Y::gradeStart},
                                   {6, nullptr, &Y::gradeEnd},
                                   {7, nullptr, &Y::yeStart},
                                   {8, nullptr, &Y::yeEnd},
                                   {9, nullptr, &Y::kmClass},
                                   {10, nullptr, &Y::currency},
                                   {11, nullptr, &Y::allEnd, nullptr, kCondTrueFalse},
                                   {12, nullptr, &Y::include, nullptr, kCondTrueFalse}};
}  // namespace

QList<CondItem> YebItems(const YebConditions& c) { return CondItems(kYebFields, c); }

void YebFromItems(const QList<CondItem>& items, YebConditions& c) { FromCondItems(kYebFields, items, c); }
