// 在建工程项目开支情况表's computation; see XmZjViewItem.h.
#include "project/XmZjViewItem.h"

#include <QHash>
#include <map>

#include "bookframe/YujMod.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/LedgerRecords.h"

namespace project {

namespace {

const QString kOpening = QStringLiteral("期初");
const QString kClosing = QStringLiteral("期末");
const QString kLayoutName = QStringLiteral("在建工程项目开支情况表的栏目（GL_ViewItem）");

[[noreturn]] void Refuse(const QString& text) { throw DbError(-1, text); }

// x * num / den rounded half away from zero, in exact integers.
Money Apportion(Money x, Money num, Money den) {
  // The product of two 64-bit amounts can exceed 64 bits, so it is formed in 128 and only the
  // quotient is narrowed. The divisor must not be zero; RunViewItem tests its sum before each
  // call.
  const __int128 p = static_cast<__int128>(x.Units()) * num.Units();
  const __int128 d = den.Units();
  __int128 q = p / d;
  const __int128 r = p % d;
  // The division cut toward zero, so a remainder of half the divisor or more moves the result one
  // unit away from zero. In units, 10 * 1 / 4 gives 2 remainder 2 and becomes 3; -10 * 1 / 4
  // becomes -3.
  if (2 * (r < 0 ? -r : r) >= (d < 0 ? -d : d)) q += ((p < 0) != (d < 0)) ? -1 : 1;
  return Money::FromUnits(static_cast<std::int64_t>(q));
}

// The spending columns' accounts, each once, as ranges of their sub-codes;
// an end account by its code alone, so that the project index is searched
// by account and class instead of walking every row of the account.
CodeRules::SqlPredicate AccountRanges(const ViewItemLayout& layout, const QString& column) {
  // An opening column and its closing column can name the same account, so codes already taken are
  // skipped. A parent listed beside its own sub-account does no harm: a row that meets two of the
  // OR conditions is still read once.
  QStringList seen, texts;
  CodeRules::SqlPredicate out;
  for (int i = 0; i < layout.SpendingCount(); ++i)
    for (const QString& code : layout.rows[i].accounts) {
      if (seen.contains(code)) continue;
      seen << code;
      const CodeRules::SqlPredicate p =
          CodeRules::CodeOrSubs(column, code, layout.endAccounts.contains(code));
      texts << p.text;
      out.params += p.params;
    }
  // With no account at all the condition must still be valid SQL inside the caller's brackets, and
  // it has to match no row instead of all.
  out.text = texts.isEmpty() ? QStringLiteral("1 = 0") : texts.join(QStringLiteral(" OR "));
  return out;
}

// The opening (before the month) and the month's movement by (project, end
// account): posted from the auxiliary balances (the year's opening on the
// first month's rows), or the unposted valid lines.
QString GroupedSql(const ViewItemLayout& layout, bool unposted) {
  // Debit less credit, so amounts are debit positive. The same expression serves the opening and
  // the month.
  const QString move = QStringLiteral("COALESCE(a.md, 0) - COALESCE(a.mc, 0)");
  QString opening = QStringLiteral("SUM(CASE WHEN a.iperiod < ? THEN %1 ELSE 0 END)").arg(move);
  // Only the posted read adds the year's opening balance. The unposted read brings movements
  // alone, so adding the two reads counts that balance once. For month 3 the posted opening is the
  // balance on the rows of month 1 plus the movements of months 1 and 2.
  if (!unposted)
    opening = QStringLiteral("SUM(CASE WHEN a.iperiod = 1 THEN %1 ELSE 0 END) + ")
                  .arg(CodeRules::SignedSql(QStringLiteral("a.cbegind_c"), QStringLiteral("a.mb"))) +
              opening;
  return QStringLiteral(
             "SELECT a.citem_id, a.ccode, %1, SUM(CASE WHEN a.iperiod = ? THEN %2 ELSE 0 END) FROM %3 a "
             "WHERE a.citem_class = ? AND a.citem_id IS NOT NULL AND a.iperiod >= 1 AND a.iperiod <= ?%4 "
             "AND (%5) GROUP BY a.citem_id, a.ccode")
      .arg(opening, move, unposted ? QStringLiteral("GL_accvouch") : QStringLiteral("GL_accass"),
           unposted ? QStringLiteral(" AND a.ibook = 0 AND (a.iflag IS NULL OR a.iflag = 2)") : QString(),
           AccountRanges(layout, QStringLiteral("a.ccode")).text);
}

// The values follow the placeholders from left to right: the month for the opening, the month for
// the movement, the class, the last month read, then the account ranges. The posted and unposted
// statements have the same placeholders, so one list fits both; a new placeholder in GroupedSql
// needs its value at the same place here.
QVariantList GroupedParams(const ViewItemLayout& layout, const ViewItemCond& c) {
  QVariantList p{c.period, c.period, c.itemClass, c.period};
  p += AccountRanges(layout, QStringLiteral("a.ccode")).params;
  return p;
}

// Opening and closing (yuan, debit positive) of one end account of a project.
struct Balance {
  Money qc, qm;
};
using ProjectBalances = std::vector<std::pair<QString, Balance>>;  // by end account

void ReadGrouped(DbConnection& conn, const ViewItemLayout& layout, const ViewItemCond& c, bool unposted,
                 QHash<QString, ProjectBalances>& out) {
  auto rs = conn.OpenRecordset(GroupedSql(layout, unposted), dbOpenForwardOnly, GroupedParams(layout, c));
  for (; !rs->Eof(); rs->MoveNext()) {
    // The statement gives the opening and the month's movement; the closing is their sum. Entries
    // are appended, not merged, so a second call for the unposted lines can leave two entries for
    // one account, which RunViewItem adds together.
    const Money qc = Money::FromDb(rs->Fields(2));
    out[rs->Fields(0).toString().trimmed()].push_back(
        {rs->Fields(1).toString().trimmed(), {qc, qc + Money::FromDb(rs->Fields(3))}});
  }
}

// A whole account's opening and closing of the month in 万元: the posted
// balances and, with unposted lines, their sum over the months before and
// up to the month.
Balance WholeAccount(LedgerEnv& env, const QString& code, const ViewItemCond& c) {
  const int p = c.period;
  Money qc = env.Qc(p, code, true) - env.Qc(p, code, false);
  Money qm = env.Qm(p, code, true) - env.Qm(p, code, false);
  // Unposted lines join only on request, and they are added in yuan before the conversion, so the
  // result is rounded once.
  if (c.include) {
    const CodeRules::SqlPredicate range = CodeRules::CodeAndSubs(QStringLiteral("ccode"), code);
    QVariantList params{p, p};
    params += range.params;
    // The month is bound a third time after the range's values, because the upper limit on iperiod
    // stands behind the account range in the text.
    params << p;
    auto rs = env.Conn().OpenRecordset(
        QStringLiteral("SELECT SUM(CASE WHEN iperiod < ? THEN COALESCE(md, 0) - COALESCE(mc, 0) ELSE 0 END), "
                       "SUM(CASE WHEN iperiod <= ? THEN COALESCE(md, 0) - COALESCE(mc, 0) ELSE 0 END) "
                       "FROM GL_accvouch WHERE ") +
            range.text +
            QStringLiteral(
                " AND iperiod >= 1 AND iperiod <= ? AND ibook = 0 AND (iflag IS NULL OR iflag = 2)"),
        dbOpenForwardOnly, params);
    if (!rs->Eof()) {
      // The opening takes the months before and the closing those up to the month: for month 3,
      // months 1 and 2 against months 1 to 3.
      qc += Money::FromDb(rs->Fields(0));
      qm += Money::FromDb(rs->Fields(1));
    }
  }
  return {ToWanYuan(qc), ToWanYuan(qm)};
}

struct Project {
  QString code, category;
};

std::vector<Project> Projects(DbConnection& conn, const XmClassInfo& info,
                              const std::vector<XmFilter::Row>& filter) {
  const QString code = DbConnection::CheckIdentifier(info.ItemCodeField);
  // A class without a category table gets an empty category for each project. Selecting a literal
  // keeps the result at two columns, so the reading loop below needs no second form.
  const QString cat = info.CatTable.isEmpty() ? QStringLiteral("''") : QStringLiteral("it.citemccode");
  QString sql = QStringLiteral("SELECT it.%1, %2 FROM %3 it")
                    .arg(code, cat, DbConnection::CheckIdentifier(info.ItemTable));
  CodeRules::SqlPredicate where;
  if (!XmFilter::IsEmpty(filter)) {
    where = XmFilter::Predicate(conn, info.ClassCode, filter, QStringLiteral("it"));
    sql += QStringLiteral(" WHERE ") + where.text;
  }
  sql += QStringLiteral(" ORDER BY it.") + code;
  std::vector<Project> out;
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, where.params);
  for (; !rs->Eof(); rs->MoveNext())
    out.push_back({rs->Fields(0).toString().trimmed(), rs->Fields(1).toString().trimmed()});
  return out;
}

// The map sorts by code, and RunViewItem makes its category rows in that order, so a category
// stands before the longer codes that begin with it.
std::map<QString, QString> Categories(DbConnection& conn, const XmClassInfo& info) {
  std::map<QString, QString> out;
  // Without the table there are no categories, and the result then shows just the other account's
  // row and 合计.
  if (info.CatTable.isEmpty() || !conn.TableExists(info.CatTable)) return out;
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT %1, %2 FROM %3")
                                   .arg(DbConnection::CheckIdentifier(info.CatCodeField),
                                        DbConnection::CheckIdentifier(info.CatNameField),
                                        DbConnection::CheckIdentifier(info.CatTable)),
                               dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext())
    out[rs->Fields(0).toString().trimmed()] = rs->Fields(1).toString().trimmed();
  return out;
}

// Sums of the projects of one category as they are kept before the roll-up.
struct CategorySums {
  std::vector<Money> spending;
  Money fyQc, fyQm, qmhj;
};

}  // namespace

// Rounds to four decimals of 万元, that is to whole yuan: 123456.78 becomes 12.3457.
Money ToWanYuan(Money yuan) { return yuan.Div(10000.0, 4, RoundMode::HalfUp); }

// Refuses a layout RunViewItem could not compute with. The computation tells opening from closing
// columns partly by position and partly by the kind text, so both must agree before it starts.
ViewItemLayout LoadViewItemLayout(DbConnection& conn) {
  ViewItemLayout l;
  auto rs = conn.OpenRecordset(
      QStringLiteral(
          "SELECT cTitleName, cQcQmName, cTJFS, cCode1, cCode2, cCode3, cCode4, cCode5 FROM GL_ViewItem "
          "ORDER BY iID"),
      dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) {
    ViewItemColumn col{rs->Fields(0).toString().trimmed(),
                       rs->Fields(1).toString().trimmed(),
                       rs->Fields(2).toString().trimmed(),
                       {}};
    // Up to five accounts per column; blank fields are skipped, so a gap between them does not
    // matter. A column without accounts is accepted and shows zero.
    for (int i = 3; i < 8; ++i)
      if (const QString code = rs->Fields(i).toString().trimmed(); !code.isEmpty()) col.accounts << code;
    l.rows.push_back(std::move(col));
  }
  const int n = static_cast<int>(l.rows.size());
  if (n < 4) Refuse(kLayoutName + QStringLiteral("不足4行（现有%1行），请先设置栏目！").arg(n));
  if (n % 2 != 0) Refuse(kLayoutName + QStringLiteral("应按期初、期末成对设置，现有%1行！").arg(n));
  for (int i = 0; i < l.SpendingCount(); ++i) {
    const ViewItemColumn& col = l.rows[i];
    // Even indexes are opening columns and odd ones closing. RunViewItem sums the two sides by
    // this parity, so a pair in the wrong order would mix them.
    const QString& want = i % 2 == 0 ? kOpening : kClosing;
    if (col.kind != want)
      Refuse(
          kLayoutName +
          QStringLiteral("第%1行“%2%3”的统计方式应为“%4”！").arg(i + 1).arg(col.title, col.subTitle, want));
    for (const QString& code : col.accounts) {
      auto a = conn.OpenRecordset(QStringLiteral("SELECT bend FROM code WHERE ccode = ?"), dbOpenForwardOnly,
                                  {code});
      if (a->Eof()) Refuse(kLayoutName + QStringLiteral("第%1行的科目%2不存在！").arg(i + 1).arg(code));
      // A null bend counts as an end account. The set lets AccountRanges search such an account by
      // its code alone.
      if (a->Fields(0).isNull() || a->Fields(0).toInt() != 0) l.endAccounts.insert(code);
    }
  }
  auto marks = conn.OpenRecordset(
      QStringLiteral(
          "SELECT ccode, iViewItem FROM code WHERE iViewItem = 1 OR iViewItem = 2 ORDER BY iViewItem, ccode"),
      dbOpenForwardOnly);
  QStringList other, expense;
  // iViewItem 1 marks the other account, 2 the expense account; the query lets no other value
  // through.
  for (; !marks->Eof(); marks->MoveNext())
    (marks->Fields(1).toInt() == 1 ? other : expense) << marks->Fields(0).toString().trimmed();
  // Exactly one account may carry each mark. With several, the message names them all, so the user
  // can see which marks to remove.
  const auto one = [](const QStringList& codes, const QString& what, int mark) {
    if (codes.isEmpty())
      Refuse(QStringLiteral("没有标明%1（科目的iViewItem为%2），不能计算在建工程项目开支情况表！")
                 .arg(what)
                 .arg(mark));
    if (codes.size() > 1)
      Refuse(QStringLiteral("标明为%1的科目不止一个：%2").arg(what, codes.join(QStringLiteral("、"))));
    return codes.first();
  };
  l.otherAccount = one(other, QStringLiteral("其它科目"), 1);
  l.expenseAccount = one(expense, QStringLiteral("费用科目"), 2);
  return l;
}

// The filter is looked up last, since it needs the database and a usable class code.
QString CheckViewItemCond(DbConnection& conn, const ViewItemCond& c) {
  if (c.itemClass.trimmed().isEmpty()) return QStringLiteral("请先设置项目大类.");
  if (c.itemClass == QLatin1String("ch")) return QStringLiteral("预置的项目大类不能查询！");
  if (c.period < 1 || c.period > 12) return QStringLiteral("月份不正确：%1").arg(c.period);
  if (XmFilter::Codes(conn, c.itemClass, c.filter).isEmpty()) return QStringLiteral("没有项目,请重选.");
  return {};
}

// Gives the posted read only, built by the same functions ReadGrouped uses, so it stays in step
// with what RunViewItem runs.
CodeRules::SqlPredicate ViewItemBalanceSql(const ViewItemLayout& layout, const ViewItemCond& c) {
  return {GroupedSql(layout, false), GroupedParams(layout, c)};
}

// Rows are made only after all sums are known, so a stopped run returns without any row, though
// the layout and the project count may already be filled.
ViewItemTable RunViewItem(LedgerEnv& env, const ViewItemCond& c,
                          const std::function<bool(const QString&)>& progress) {
  const auto say = [&progress](const QString& text) { return progress && progress(text); };
  ViewItemTable t;
  DbConnection& conn = env.Conn();
  if (const QString r = CheckViewItemCond(conn, c); !r.isEmpty()) Refuse(r);
  if (say(QStringLiteral("正在取费用科目和其它科目..."))) return t.stopped = true, t;
  t.layout = LoadViewItemLayout(conn);
  const ViewItemLayout& l = t.layout;
  XmClassInfo info;
  if (!env.GetXmClass(c.itemClass, info)) Refuse(QStringLiteral("项目大类%1不存在").arg(c.itemClass));
  const int m = l.SpendingCount();

  if (say(QStringLiteral("正在调入在建工程项目开支情况表..."))) return t.stopped = true, t;
  QHash<QString, ProjectBalances> balances;
  ReadGrouped(conn, l, c, false, balances);
  // Adds to the same map, so posted and unposted amounts of a project meet in one list.
  if (c.include) ReadGrouped(conn, l, c, true, balances);

  // Each project's columns in 万元 (rounded per project, as they show),
  // added into its category's row and the column totals.
  std::map<QString, CategorySums> cats;
  std::vector<Money> totals(static_cast<size_t>(m));
  const std::vector<Project> projects = Projects(conn, info, c.filter);
  for (const Project& p : projects) {
    // The count goes up before the question is asked, so a stop at the 256th project includes it
    // in the count although its amounts were not added.
    if (++t.projects % 256 == 0 && say(QStringLiteral("正在计算项目：%1...").arg(p.code)))
      return t.stopped = true, t;
    // Without spending columns no category has a row.
    if (m == 0) continue;
    // Projects with a blank category share one entry under the empty code. It takes part in the
    // totals and in the apportioning but gets no row of its own.
    CategorySums& sums = cats[p.category];
    // Sizes the columns with zeros for a category's first project and changes nothing for the
    // later ones.
    sums.spending.resize(static_cast<size_t>(m));
    // A project without balances yields an empty list and so zero columns. The reference keeps the
    // returned temporary alive to the end of the loop body.
    const ProjectBalances& own = balances.value(p.code);
    for (int i = 0; i < m; ++i) {
      const ViewItemColumn& col = l.rows[static_cast<size_t>(i)];
      Money v;
      for (const QString& account : col.accounts)
        for (const auto& [leaf, b] : own)
          if (CodeRules::IsCodeOrSub(leaf, account)) v += col.kind == kOpening ? b.qc : b.qm;
      // Converted once per project and column, after its accounts are added in yuan. Category and
      // total add these rounded figures: two projects of 0.50 yuan give 0.0001 each and 0.0002
      // together, although 1.00 yuan by itself converts to 0.0001.
      const Money wan = ToWanYuan(v);
      sums.spending[static_cast<size_t>(i)] += wan;
      totals[static_cast<size_t>(i)] += wan;
    }
  }

  const Balance expense = WholeAccount(env, l.expenseAccount, c);
  const Balance other = WholeAccount(env, l.otherAccount, c);
  t.expenseQc = expense.qc;
  t.expenseQm = expense.qm;
  Money s1, s2;
  // s1 is all opening spending and s2 all closing spending. They are the divisors below, so they
  // have to be complete before the first category gets its share.
  for (int i = 0; i < m; ++i) (i % 2 == 0 ? s1 : s2) += totals[static_cast<size_t>(i)];

  // The expense account over the categories by their opening and closing
  // spending; a side without spending gets nothing.
  Money fyQc, fyQm, closing;
  for (auto& [code, sums] : cats) {
    // The category's share of the opening and closing spending decides its part of the expense
    // account. With an expense of 9 and 1 out of a spending of 3, the category gets 3. The zero
    // test also keeps Apportion from dividing by zero.
    Money a1, a2;
    for (int i = 0; i < m; ++i) (i % 2 == 0 ? a1 : a2) += sums.spending[static_cast<size_t>(i)];
    sums.fyQc = s1 == Money() ? Money() : Apportion(expense.qc, a1, s1);
    sums.fyQm = s2 == Money() ? Money() : Apportion(expense.qm, a2, s2);
    sums.qmhj = a2 + sums.fyQm;
    // The total row adds the rounded shares instead of taking the account's balance, so it agrees
    // with the parts. If a side has no spending its total is zero, while expenseQc or expenseQm
    // still keeps the balance.
    fyQc += sums.fyQc;
    fyQm += sums.fyQm;
    closing += sums.qmhj;
  }

  // Every category of the class takes the rows of the categories it begins.
  for (const auto& [code, name] : Categories(conn, info)) {
    ViewItemRow r;
    r.code = code;
    r.name = name;
    r.spending.resize(static_cast<size_t>(m));
    bool any = false;
    for (const auto& [own, sums] : cats) {
      // Matching is by leading text: the sums of category 0102 go into the rows 01 and 0102. An
      // amount thus shows once per level, so adding up the category rows would count it more than
      // once.
      if (own.isEmpty() || !own.startsWith(code)) continue;
      any = true;
      for (int i = 0; i < m; ++i) r.spending[static_cast<size_t>(i)] += sums.spending[static_cast<size_t>(i)];
      r.fyQc += sums.fyQc;
      r.fyQm += sums.fyQm;
      r.qmhj += sums.qmhj;
    }
    // A category with no selected project in it or below it is left out. One whose projects all
    // have zero amounts still gets its row.
    if (any) t.rows.push_back(std::move(r));
  }
  ViewItemRow o;
  o.type = ViewItemRow::Type::Other;
  // The caption comes from the last layout row, which exists because the layout was refused below
  // four rows.
  o.code = l.rows.back().title;
  o.spending.resize(static_cast<size_t>(m));
  o.qtQc = other.qc;
  o.qtQm = other.qm;
  // This row has no spending or expense share, so its closing total is the other account's closing
  // balance alone.
  o.qmhj = other.qm;
  t.rows.push_back(o);
  ViewItemRow total;
  total.type = ViewItemRow::Type::Total;
  total.code = QStringLiteral("合计");
  // Taken from the column totals over all projects and not from the rows above, which repeat
  // amounts by level and leave out projects without a category.
  total.spending = totals;
  total.fyQc = fyQc;
  total.fyQm = fyQm;
  total.qtQc = other.qc;
  total.qtQm = other.qm;
  // Closing spending plus expense shares of every category, the blank one included, plus the other
  // account's closing balance.
  total.qmhj = closing + other.qm;
  t.rows.push_back(std::move(total));
  // The answer is ignored here, because the table is complete and there is nothing left to stop.
  say(QStringLiteral("计算完毕。"));
  return t;
}

// The spending cells sit between the two names and the five closing cells, so a row has seven
// cells plus one per spending column. RunViewItem sizes spending alike on every kind of row, which
// keeps the columns aligned.
QStringList ViewItemRowTexts(const ViewItemRow& r) {
  QStringList out{r.code, r.name};
  for (const Money& v : r.spending) out << YujMod::FormatMoney(v);
  for (const Money& v : {r.fyQc, r.fyQm, r.qtQc, r.qtQm, r.qmhj}) out << YujMod::FormatMoney(v);
  return out;
}

}  // namespace project
