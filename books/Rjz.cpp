// The journal conditions; see Rjz.h.
#include "books/Rjz.h"

#include "books/BookSql.h"
#include "outside/CondFields.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"

namespace books::rjz {

namespace {

// Turns the journal dialog's answers into ids, labels, refusals and finally the book condition
// that yields the journal's rows. Check comes first: it trims the date texts and fills blank ones
// in the caller's Conditions, and the later steps read them from there. FirstDate and LastDate
// resolve either mode to two days, and OpeningLabel, DateLabel and ToBook build on those, so the
// labels and the lines cover the same range. Months count from 1 in Conditions but from 0 in the
// calls to Periods(), hence the "- 1" throughout. Saving and restoring a condition share one field
// table. Nothing is kept between calls.
QString Pick(Kind kind, const char* general, const char* cash, const char* bank) {
  switch (kind) {
    case Kind::General:
      return QString::fromUtf8(general);
    case Kind::Cash:
      return QString::fromUtf8(cash);
    case Kind::Bank:
      return QString::fromUtf8(bank);
  }
  // Reached when `kind` holds a number outside the three enumerators, for instance after a cast;
  // the result is then a null string.
  return {};
}

// PeriodDate takes a zero-based month index and 0 for the month's first day or 1 for its last, so
// the year runs from (0, 0) to (11, 1).
QDate YearFirst(LedgerEnv& env) { return env.Periods().PeriodDate(0, 0); }
QDate YearLast(LedgerEnv& env) { return env.Periods().PeriodDate(11, 1); }

// `empty` is what a blank text stands for. The text is parsed without a check, so a typed date
// must have passed Check before.
QDate DateOf(LedgerEnv& env, const QString& text, const QDate& empty) {
  return text.trimmed().isEmpty() ? empty : env.StrToDate(text.trimmed());
}

}  // namespace

QString Caption(Kind kind) { return Pick(kind, "日记账", "现金日记账", "银行日记账"); }
QString WidthKey(Kind kind) { return Pick(kind, "GL0312", "GL0401", "GL0403"); }
QString SavedCondKey(Kind kind) { return Pick(kind, "ZRJA", "ZRJB", "ZRJC"); }

QString FunctionId(Kind kind, const QString& runMode) {
  // The general journal has one id whatever the run mode; only the cash and bank journals change
  // their prefix, e.g. Cash gives "CS0401" in "XJ" and "GL0401" otherwise.
  if (kind == Kind::General) return QStringLiteral("GL0312");
  const QString module = runMode == QStringLiteral("XJ") ? QStringLiteral("CS") : QStringLiteral("GL");
  return module + (kind == Kind::Cash ? QStringLiteral("0401") : QStringLiteral("0403"));
}

QString PrintFunctionId(Kind kind, const QString& runMode) {
  if (kind == Kind::General) return QStringLiteral("GL0313");
  const QString module = runMode == QStringLiteral("XJ") ? QStringLiteral("CS") : QStringLiteral("GL");
  return module + (kind == Kind::Cash ? QStringLiteral("0402") : QStringLiteral("0404"));
}

QString MissingAccountMessage(LedgerEnv& env, Kind kind) {
  // The general journal takes every account, so nothing needs designating and no query is run.
  if (kind == Kind::General) return {};
  const QString flag = kind == Kind::Cash ? QStringLiteral("bcash") : QStringLiteral("bbank");
  // One flagged account is enough. The flag is a column name, which cannot be bound as a
  // parameter, so it is joined in from the two literals above.
  if (env.Conn().Exists(QStringLiteral("SELECT 1 FROM code WHERE ") + flag + QStringLiteral(" = 1")))
    return {};
  return kind == Kind::Cash
             ? QStringLiteral("没有指定现金科目，请到[会计科目]中执行[编辑]菜单下的[指定科目]功能进行指定。")
             : QStringLiteral("没有指定银行科目，请到[会计科目]中执行[编辑]菜单下的[指定科目]功能进行指定。");
}

QList<AccountEntry> Accounts(LedgerEnv& env, Kind kind) {
  BookCondition rights;
  rights.rightsUser = RightsUserOf(env);
  sql::Where w;
  // The general journal adds no condition here, which leaves the rights as its one restriction.
  // The "k." prefix has to match the alias of the code table in the query AccountsWhere builds.
  if (kind == Kind::Cash) w.Add(QStringLiteral("k.bcash = 1"));
  if (kind == Kind::Bank) w.Add(QStringLiteral("k.bbank = 1"));
  sql::AddRights(w, rights, QStringLiteral("k.ccode"));
  return AccountsWhere(env.Conn(), w.text, w.params);
}

Refusal Check(LedgerEnv& env, Conditions& c) {
  if (c.account.trimmed().isEmpty()) return {QStringLiteral("科目不能为空！"), Box::Account};
  if (c.byMonth) {
    // The one message also covers months outside 1..12; from 3 to 3 passes as a single month. The
    // date texts are left untouched in this mode.
    if (c.monthFrom < 1 || c.monthTo > 12 || c.monthFrom > c.monthTo)
      return {QStringLiteral("起始月份不能大于终止月份！"), Box::None};
    return {};
  }
  // The texts are trimmed and filled in before the loop, so the loop meets no blank text and the
  // dates put in here pass the same checks as typed ones.
  c.dateFromText = c.dateFromText.trimmed();
  c.dateToText = c.dateToText.trimmed();
  if (c.dateFromText.isEmpty()) c.dateFromText = env.DateToStr(YearFirst(env));
  if (c.dateToText.isEmpty()) c.dateToText = env.DateToStr(YearLast(env));
  // The first date is checked before the last, so with two bad dates the focus goes to the first
  // box.
  for (const Box box : {Box::DateFrom, Box::DateTo}) {
    const QString& text = box == Box::DateFrom ? c.dateFromText : c.dateToText;
    // The format check must precede StrToDate, because the comparisons below need a real date.
    if (!env.CheckDate(text)) return {QStringLiteral("非法日期！"), box};
    const QDate d = env.StrToDate(text);
    if (d < YearFirst(env) || d > YearLast(env)) return {QStringLiteral("查询日期应在本会计年度内！"), box};
    // Without a valid start date in the books this limit is skipped.
    if (env.StartDate().StartDate.isValid() && d < env.StartDate().StartDate)
      return {QStringLiteral("查询日期不能小于启用日期！"), box};
  }
  // Equal dates pass and give a journal of one day.
  if (env.StrToDate(c.dateToText) < env.StrToDate(c.dateFromText))
    return {QStringLiteral("起始日期必须小于终止日期"), Box::DateTo};
  return {};
}

QDate FirstDate(LedgerEnv& env, const Conditions& c) {
  if (c.byMonth) return env.Periods().PeriodDate(c.monthFrom - 1, 0);
  return DateOf(env, c.dateFromText, YearFirst(env));
}

QDate LastDate(LedgerEnv& env, const Conditions& c) {
  if (c.byMonth) return env.Periods().PeriodDate(c.monthTo - 1, 1);
  return DateOf(env, c.dateToText, YearLast(env));
}

// By date the label depends on where the first day falls. With calendar months, 2025.01.01 gives
// "上年结转", 2025.03.01 gives "月初余额" and 2025.03.10 gives "昨日余额".
QString OpeningLabel(LedgerEnv& env, const Conditions& c) {
  if (c.byMonth) return c.monthFrom == 1 ? QStringLiteral("上年结转") : QStringLiteral("月初余额");
  const QDate d = FirstDate(env, c);
  const int period = env.GetPeriod(d);
  if (d.day() == 1 && period == 1) return QStringLiteral("上年结转");
  // The test for period >= 1 comes first, so that a date without a period does not ask for month
  // index -1.
  if (period >= 1 && d == env.Periods().PeriodDate(period - 1, 0)) return QStringLiteral("月初余额");
  return QStringLiteral("昨日余额");
}

QString DateLabel(LedgerEnv& env, const Conditions& c) {
  if (c.byMonth)
    return QStringLiteral("月份:") + env.Periods().MonthText(c.monthFrom - 1) + QLatin1Char('-') +
           env.Periods().MonthText(c.monthTo - 1);
  return QStringLiteral("日期:") + env.DateToStr(FirstDate(env, c)) + QLatin1Char('-') +
         env.DateToStr(LastDate(env, c));
}

// The kind and the two counter display flags do not go into the book: the account alone selects
// the lines, and the flags take effect later in the column style.
BookCondition ToBook(LedgerEnv& env, const Conditions& c) {
  BookCondition b;
  b.grouping = BookGrouping::Merged;
  b.mergedAccount = c.account.trimmed();
  b.includeUnposted = c.includeUnposted;
  b.expandCounter = c.expandCounter;
  b.dayTotals = true;
  b.rightsUser = RightsUserOf(env);
  b.openingLabel = OpeningLabel(env, c);
  const QDate first = FirstDate(env, c);
  const QDate last = LastDate(env, c);
  if (c.byMonth) {
    b.monthFrom = c.monthFrom;
    b.monthTo = c.monthTo;
  } else {
    // Whole periods are loaded around the dates: 2025.03.10 to 2025.05.05 gives months 3 to 5. A
    // date without a period falls back to month 1 or month 12.
    b.monthFrom = qMax(1, env.GetPeriod(first));
    const int lastPeriod = env.GetPeriod(last);
    b.monthTo = lastPeriod > 0 ? lastPeriod : 12;
    // The start date is set only when the range begins inside a month. From 2025.03.10 it is set;
    // from 2025.03.01 it stays unset, since month 3 already begins there.
    if (first > env.Periods().PeriodDate(b.monthFrom - 1, 0)) b.startDate = first;
  }
  // Set in both modes: by month this is the last day of monthTo, by date it cuts the last month
  // short.
  b.lines.dateTo = last;
  return b;
}

namespace {
// The first value is the item's number, under which stored conditions are found again, so
// renumbering an entry would misread what users have saved. Writing and reading both go through
// this table, so a new field needs one entry here plus its copy in SavedOf and FromItems.
const CondField<Saved> kFields[] = {{1, nullptr, &Saved::byMonth, nullptr, kCondTrueFalse},
                                    {2, nullptr, &Saved::accountText},
                                    {3, nullptr, &Saved::month1},
                                    {4, nullptr, &Saved::month2},
                                    {5, nullptr, &Saved::dateFromText},
                                    {6, nullptr, &Saved::dateToText},
                                    {7, nullptr, &Saved::includeUnposted, nullptr, kCondTrueFalse},
                                    {8, nullptr, &Saved::expandCounter, nullptr, kCondTrueFalse},
                                    {9, nullptr, &Saved::counterCodeOnly, nullptr, kCondTrueFalse},
                                    {10, nullptr, &Saved::counterFirstGrade, nullptr, kCondTrueFalse}};

// Serves both directions: it is what gets written, and it is the set of defaults that FromItems
// lays stored items over.
Saved SavedOf(LedgerEnv& env, const Conditions& c, const QString& accountText) {
  Saved s;
  s.byMonth = c.byMonth;
  s.accountText = accountText;
  s.month1 = env.Periods().MonthText(c.monthFrom - 1);
  s.month2 = env.Periods().MonthText(c.monthTo - 1);
  s.dateFromText = c.dateFromText;
  s.dateToText = c.dateToText;
  s.includeUnposted = c.includeUnposted;
  s.expandCounter = c.expandCounter;
  s.counterCodeOnly = c.counterCodeOnly;
  s.counterFirstGrade = c.counterFirstGrade;
  return s;
}
}  // namespace

QList<CondItem> SavedItems(const Saved& s) { return CondItems(kFields, s); }

void ReadSaved(const QList<CondItem>& items, Saved& s) { FromCondItems(kFields, items, s); }

QList<CondItem> ToItems(LedgerEnv& env, const Conditions& c, const QString& accountText) {
  return SavedItems(SavedOf(env, c, accountText));
}

QString FromItems(LedgerEnv& env, const QList<CondItem>& items, Conditions& c) {
  // What the items leave out stays as `c` has it; a month text no longer
  // offered keeps the month.
  auto month = [&env](const QString& text, int fallback) {
    // The loop index is zero-based and the month is not: the text of index 2 gives month 3. A text
    // saved in another year matches none of the twelve and takes the fallback.
    for (int i = 0; i < 12; ++i)
      if (env.Periods().MonthText(i) == text.trimmed()) return i + 1;
    return fallback;
  };
  // The account text starts out empty, so an empty answer means the items held no account.
  // `c.account` is left alone; the caller has to turn the returned text into a code.
  Saved s = SavedOf(env, c, QString());
  ReadSaved(items, s);
  c.byMonth = s.byMonth;
  // The two months are looked up separately and not compared, so a fallback on one side can leave
  // them out of order until Check refuses them.
  c.monthFrom = month(s.month1, c.monthFrom);
  c.monthTo = month(s.month2, c.monthTo);
  c.dateFromText = s.dateFromText;
  c.dateToText = s.dateToText;
  c.includeUnposted = s.includeUnposted;
  c.expandCounter = s.expandCounter;
  c.counterCodeOnly = s.counterCodeOnly;
  c.counterFirstGrade = s.counterFirstGrade;
  return s.accountText;
}

}  // namespace books::rjz
