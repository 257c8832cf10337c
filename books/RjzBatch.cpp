// The journal batch print's decisions; see RjzBatch.h.
#include "books/RjzBatch.h"

#include "bookframe/ZwMainBooks.h"
#include "bookframe/modFun.h"
#include "books/RjzColumns.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace books::rjz {

namespace {

// Carries one batch run from its options to the rows and page numbers of each account. CheckBatch
// has to accept the options first, because the later functions parse the date texts without
// checking them. For an account, BatchConditions gives the journal to build, HasLines tells
// whether it moved in a range, and IdleRow supplies the row for one that did not. PlanPages then
// measures the built rows and leaves the choice of pages to the shared pre-printed rules. With
// numbering through the year the journal begins before the printed range, so that the earlier
// pages are counted.
int FirstMonth(LedgerEnv& env) {
  return modFun::StartMonthOf(env.StartDate().StartYear, env.StartDate().StartPeriod, env.LoginDate().Year);
}

// The first day of the printed range, which under numbering through the year can be later than the
// first day of the journal that is built.
QDate RangeStart(LedgerEnv& env, const BatchOptions& o) {
  return o.byMonth ? env.Periods().PeriodDate(o.monthFrom - 1, 0) : env.StrToDate(o.dateFromText.trimmed());
}

}  // namespace

int PrePrintedTable(BookFormat format) { return preprinted::LayoutOf(preprinted::Book::Journal, format); }

int FieldKind(const QString& name) { return preprinted::FieldKind(preprinted::Book::Journal, name); }

QString FieldCell(const QStringList& cells, int kind) {
  // The entries are matched by position, so their order must follow the members of LedgerColumns.
  // `cells` must come from Cells(), where the index of a cell is its column number.
  static const preprinted::LedgerColumns kColumns{kYue,     kRi,       kPzId,   kDigest,  kDebitAmt, kCreditAmt, kDir,
                                                  kBalAmt,  kRate,     kDebitFc, kCreditFc, kBalFc,   kBalRate,   kPrice,
                                                  kDebitQty, kCreditQty, kBalQty, kBalPrice, kCounter};
  return preprinted::LedgerFieldCell(cells, kind, kColumns);
}

QString CheckBatch(LedgerEnv& env, BatchOptions& o) {
  const QString noPaper = QStringLiteral("这种账页格式没有套打纸型");
  if (o.prePrinted) {
    const int table = PrePrintedTable(o.format);
    // A format without a layout is refused before the database is asked; a layout that
    // ExistBookType does not find gets the same message.
    if (table == 0 || !ZwMain::ExistBookType(env.Conn(), table)) return noPaper;
  }
  // Codes compare as text, character by character: "1002" to "101" is in order, while "2" to "10"
  // is refused. Equal codes print one account.
  if (o.firstAccount > o.lastAccount) return QStringLiteral("起始科目不能大于终止科目！");
  if (o.byMonth) {
    if (o.monthFrom < 1 || o.monthTo > 12 || o.monthFrom > o.monthTo)
      return QStringLiteral("起始月份不能大于终止月份！");
    return {};
  }
  const QDate start = env.StartDate().StartDate;
  const QDate yearFirst = env.Periods().PeriodDate(0, 0);
  const QDate yearLast = env.Periods().PeriodDate(11, 1);
  QDate dates[2];
  const QString* texts[2] = {&o.dateFromText, &o.dateToText};
  for (int i = 0; i < 2; ++i) {
    // The trimmed text is a local copy and the options keep what was typed, which is why
    // RangeStart and BatchConditions trim again.
    const QString text = texts[i]->trimmed();
    // A blank date is refused here, unlike in the dialog's Check, which puts in the bounds of the
    // year.
    if (text.isEmpty() || !env.CheckDate(text)) return QStringLiteral("非法日期！");
    dates[i] = env.StrToDate(text);
    if (start.isValid() && dates[i] < start) return QStringLiteral("查询日期不能小于启用日期！");
    // A date outside the login year has no month of these books.
    if (dates[i] > yearLast || dates[i] < yearFirst) return QStringLiteral("查询日期不能超出当前会计年度");
  }
  if (dates[1] < dates[0]) return QStringLiteral("起始日期不能大于终止日期！");
  return {};
}

Conditions BatchConditions(LedgerEnv& env, const BatchOptions& o, const QString& account) {
  Conditions c;
  c.kind = o.kind;
  c.account = account;
  c.byMonth = o.byMonth;
  c.includeUnposted = false;
  c.expandCounter = o.expandCounter;
  c.counterCodeOnly = o.counterCodeOnly;
  c.counterFirstGrade = o.counterFirstGrade;
  const int first = FirstMonth(env);
  if (o.byMonth) {
    // For books whose first month is 1 and a range of months 5 to 6, numbering through the year
    // builds months 1 to 6; otherwise just 5 to 6.
    c.monthFrom = o.numberByYear ? first : o.monthFrom;
    c.monthTo = o.monthTo;
  } else {
    c.dateFromText =
        o.numberByYear ? env.DateToStr(env.Periods().PeriodDate(first - 1, 0)) : o.dateFromText.trimmed();
    c.dateToText = o.dateToText.trimmed();
  }
  return c;
}

bool HasLines(LedgerEnv& env, const QString& account, const QDate& from, const QDate& to) {
  // Only the months' lines are movement: the cashier's opening rows (periods
  // 0, 20 and 21) share the table and are dated inside the year too.
  const CodeRules::SqlPredicate subs = CodeRules::CodeAndSubs(QStringLiteral("ccode"), account);
  // The parameters follow the question marks: those of the account predicate first, then the two
  // dates, both inclusive. A null iflag needs its own test, since "iflag = 2" is not true for
  // null.
  return env.Conn().Exists(
      QStringLiteral("SELECT 1 FROM GL_accvouch WHERE ") + subs.text +
          QStringLiteral(" AND dbill_date >= ? AND dbill_date <= ? AND iperiod >= 1 AND iperiod <= 12 AND ibook = 1 "
                         "AND (iflag IS NULL OR iflag = 2)"),
      subs.params + QVariantList{from, to});
}

BookRow IdleRow(LedgerEnv& env, const BatchOptions& o, const QString& account) {
  BookRow row;
  row.kind = RowKind::Opening;
  row.account = account;
  // By date the period of the first day decides the label, so a range from 2025.01.15 in calendar
  // months still gets "上年结转".
  row.period = o.byMonth ? o.monthFrom : env.GetPeriod(RangeStart(env, o));
  row.label = row.period == 1 ? QStringLiteral("上年结转") : QStringLiteral("期初余额");
  row.dir = QStringLiteral("平");
  return row;
}

PagePlan PlanPages(LedgerEnv& env, const BatchOptions& o, const std::vector<BookRow>& rows) {
  preprinted::PageRules rules;
  rules.linesPerPage = o.linesPerPage;
  rules.printPartialLast = o.printPartialLast;
  rules.printIdle = o.printIdle;
  rules.numberByYear = o.numberByYear;
  rules.byMonth = o.byMonth;
  // The start of the range matters only when earlier pages have to be counted and left out;
  // otherwise the rows already begin at the range.
  if (o.numberByYear) {
    rules.startDate = RangeStart(env, o);
    rules.startPeriod = o.byMonth ? o.monthFrom : env.GetPeriod(rules.startDate);
  }
  // The page length must be the one the carry rows were made with, or the page breaks measured
  // here would not fall on them.
  preprinted::PageProfile profile(nullptr, o.linesPerPage);
  for (const BookRow& r : rows) profile.Add(r);
  return preprinted::PlanPages(rules, profile);
}

}  // namespace books::rjz
