// The journal batch print's decisions; see RjzBatch.h.
#include "books/RjzBatch.h"

#include "bookframe/ZwMainBooks.h"
#include "bookframe/modFun.h"
#include "books/BookSql.h"
#include "books/RjzColumns.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace books::rjz {

namespace {

int FirstMonth(LedgerEnv& env) {
  return modFun::StartMonthOf(env.StartDate().StartYear, env.StartDate().StartPeriod, env.LoginDate().Year);
}

QDate RangeStart(LedgerEnv& env, const BatchOptions& o) {
  return o.byMonth ? env.Periods().PeriodDate(o.monthFrom - 1, 0) : env.StrToDate(o.dateFromText.trimmed());
}

}  // namespace

int PrePrintedTable(BookFormat format) {
  switch (format) {
    case BookFormat::Amount:
      return 4;
    case BookFormat::ForeignAmount:
      return 5;
    case BookFormat::QuantityAmount:
      return 6;
    case BookFormat::QuantityForeign:
      return 0;
  }
  return 0;
}

namespace {
const char* const kFieldNames[] = {"月",       "日",       "凭证号数", "摘要",     "借方金额", "贷方金额",
                                   "余额方向", "金额余额", "借贷汇率", "借方原币", "借方汇率", "贷方原币",
                                   "贷方汇率", "原币余额", "汇率余额", "借贷单价", "借方数量", "借方单价",
                                   "贷方数量", "贷方单价", "数量余额", "单价余额", "对方科目"};
// The shorter names the account set's own layouts give some fields.
const struct {
  const char* name;
  int kind;
} kFieldAliases[] = {{"凭证号", 3}, {"借方", 5}, {"贷方", 6}, {"方向", 7}, {"余额", 8}};
}  // namespace

int FieldKind(const QString& name) {
  const QString n = name.trimmed();
  for (int i = 0; i < 23; ++i)
    if (n == QString::fromUtf8(kFieldNames[i])) return i + 1;
  for (const auto& a : kFieldAliases)
    if (n == QString::fromUtf8(a.name)) return a.kind;
  return 0;
}

QList<PrintField> LoadPrintFields(LedgerEnv& env, int table) {
  QList<PrintField> fields;
  auto rs = env.Conn().OpenRecordset(
      QStringLiteral(
          "SELECT cfield_name, ifieldwidth FROM GL_mybooktype WHERE itable_id = ? AND ifield_id > 0 "
          "ORDER BY ifield_id"),
      dbOpenForwardOnly, {table});
  for (; !rs->Eof(); rs->MoveNext()) {
    const QString name = rs->Fields(0).toString().trimmed();
    fields.append({name, rs->Fields(1).toInt(), FieldKind(name)});
  }
  return fields;
}

QString FieldCell(const QStringList& cells, int kind) {
  auto cell = [&cells](int col) { return cells.value(col); };
  // The journal column each kind prints, kinds 1..23.
  static const int kColumnOf[] = {kYue,       kRi,     kPzId,    kDigest,   kDebitAmt, kCreditAmt,
                                  kDir,       kBalAmt, kRate,    kDebitFc,  kRate,     kCreditFc,
                                  kRate,      kBalFc,  kBalRate, kPrice,    kDebitQty, kPrice,
                                  kCreditQty, kPrice,  kBalQty,  kBalPrice, kCounter};
  if (kind < 1 || kind > 23) return {};
  // A side's rate or price only beside that side's figure.
  const int sideOf[] = {0,         0, 0, 0, 0, 0,         0, 0,          0, 0, kDebitFc, 0,
                        kCreditFc, 0, 0, 0, 0, kDebitQty, 0, kCreditQty, 0, 0, 0};
  const int side = sideOf[kind - 1];
  if (side && cell(side).isEmpty()) return {};
  return cell(kColumnOf[kind - 1]);
}

QString CheckBatch(LedgerEnv& env, BatchOptions& o) {
  const QString noPaper = QStringLiteral("这种账页格式没有套打纸型");
  if (o.prePrinted) {
    const int table = PrePrintedTable(o.format);
    if (table == 0 || !ZwMain::ExistBookType(env.Conn(), table)) return noPaper;
  }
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
    const QString text = texts[i]->trimmed();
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
  return env.Conn().Exists(
      QStringLiteral("SELECT 1 FROM GL_accvouch WHERE ccode >= ? AND ccode < ? AND dbill_date >= ? AND "
                     "dbill_date <= ? AND ibook = 1 AND (iflag IS NULL OR iflag = 2)"),
      {account, sql::PrefixEnd(account), from, to});
}

BookRow IdleRow(const BatchOptions& o, const QString& account) {
  BookRow row;
  row.kind = RowKind::Opening;
  row.account = account;
  row.period = o.byMonth ? o.monthFrom : 0;
  const bool fromJanuary = o.byMonth && o.monthFrom == 1;
  row.label = fromJanuary ? QStringLiteral("上年结转") : QStringLiteral("期初余额");
  row.dir = QStringLiteral("平");
  return row;
}

PagePlan PlanPages(LedgerEnv& env, const BatchOptions& o, const std::vector<BookRow>& rows) {
  PagePlan plan;
  const int perPage = qMax(1, o.linesPerPage);
  if (rows.empty()) {
    if (!o.printIdle || o.numberByYear) return plan;
    plan.print = plan.idle = true;
    plan.endRow = 1;
    return plan;
  }
  const int count = static_cast<int>(rows.size());
  const int full = count / perPage;
  if (o.numberByYear) {
    // The first page that shows a line of the range: the pages before it
    // were printed with the earlier months.
    const QDate start = RangeStart(env, o);
    const int startPeriod = o.byMonth ? o.monthFrom : env.GetPeriod(start);
    auto inRange = [&](const BookRow& r) {
      if (r.kind != RowKind::Line) return false;
      return o.byMonth ? r.period >= startPeriod : r.date >= start;
    };
    QDate lastLine;
    for (const BookRow& r : rows)
      if (r.kind == RowKind::Line) lastLine = r.date;
    if (!lastLine.isValid() || start > lastLine) return plan;
    int first = full + 1;
    for (int page = 0; page < full && first > full; ++page)
      for (int i = (page + 1) * perPage - 1; i > page * perPage; --i)
        if (inRange(rows[static_cast<size_t>(i)])) {
          first = page + 1;
          break;
        }
    plan.startPage = first;
    plan.firstRow = (first - 1) * perPage;
  }
  plan.endRow = count;
  // A partial last page waits for the run that fills it.
  if (!o.printPartialLast && count % perPage != 0) plan.endRow = full * perPage;
  plan.print = plan.firstRow < plan.endRow;
  return plan;
}

}  // namespace books::rjz
