// The three-column month book; see ZzMonthLedger.h.
#include "books/ZzMonthLedger.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include "books/BookEngine.h"
#include "books/MonthTotals.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbInSelect.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"

namespace basGrwl {

namespace {

using books::BookRow;
using books::Figures;
using books::RowKind;

struct Month {
  Figures opening;  // signed, debit positive (posted: of the month's balance rows)
  Figures debit, credit;
  bool any = false;
};

using Months = std::array<Month, 13>;

// The key columns of a kind on its balance and line rows, and whether its
// rows are those without a person.
struct KindColumns {
  QStringList columns;
  bool noPerson = false;
};

KindColumns ColumnsOf(SlzzKind kind) {
  switch (kind) {
    case SlzzKind::Department:
      return {{QStringLiteral("cdept_id")}, true};
    case SlzzKind::Person:
      return {{QStringLiteral("cdept_id"), QStringLiteral("cperson_id")}, {}};
    case SlzzKind::Project:
      return {{QStringLiteral("citem_class"), QStringLiteral("citem_id")}, {}};
    case SlzzKind::Customer:
      return {{QStringLiteral("ccus_id")}, {}};
    case SlzzKind::Supplier:
      return {{QStringLiteral("csup_id")}, {}};
    case SlzzKind::Account:
      break;
  }
  return {};
}

// The currency and unit a book's foreign and quantity figures are kept in:
// the book account's own. A sub-account in another currency or unit adds its
// amounts alone, as the account's balance rows and its detail ledger do.
struct Twins {
  QString currency, unit;
  bool Foreign(const QString& c) const { return CodeRules::TwinCounts(currency, c); }
  bool Quantity(const QString& u) const { return CodeRules::TwinCounts(unit, u); }
};

// The nine figures of a month from the balance rows of table `t`: signed
// opening, debit and credit, each as amount, foreign amount and quantity
// (which of the twins count is decided by the reader), summed over the rows
// of a group.
QString PostedFigures(const QString& t) {
  static const char* const kCols[3][3] = {
      {"mb", "md", "mc"}, {"mb_f", "md_f", "mc_f"}, {"nb_s", "nd_s", "nc_s"}};
  const auto sum = [](const QString& e) { return QStringLiteral("SUM(") + e + QLatin1Char(')'); };
  QStringList out;
  for (const auto& cols : kCols) {
    out << sum(CodeRules::SignedSql(t + QStringLiteral(".cbegind_c"),
                                    t + QLatin1Char('.') + QLatin1String(cols[0])));
    out << sum(QStringLiteral("COALESCE(%1.%2, 0)").arg(t, QLatin1String(cols[1])));
    out << sum(QStringLiteral("COALESCE(%1.%2, 0)").arg(t, QLatin1String(cols[2])));
  }
  return out.join(QStringLiteral(", "));
}

// The same from unposted lines: no opening, the lines' debit and credit.
QString UnpostedFigures(const QString& t) {
  return QStringLiteral(
             "0, SUM(COALESCE(%1.md, 0)), SUM(COALESCE(%1.mc, 0)), 0, SUM(COALESCE(%1.md_f, 0)), "
             "SUM(COALESCE(%1.mc_f, 0)), 0, SUM(COALESCE(%1.nd_s, 0)), SUM(COALESCE(%1.nc_s, 0))")
      .arg(t);
}

// Unposted valid lines of months 1 to 12 on GL_accvouch aliased t: not
// posted, normal or marked in error.
const char* const kUnpostedFrom =
    " FROM GL_accvouch t JOIN code ON code.ccode = t.ccode WHERE t.iperiod BETWEEN 1 AND 12 AND t.cbook IS "
    "NULL "
    "AND (t.iflag IS NULL OR t.iflag = 2)";

void AddMonths(Months& into, const Months& from, bool foreign, bool quantity) {
  auto twins = [&](Figures f) {
    if (!foreign) f.foreign = Money();
    if (!quantity) f.quantity = 0;
    return f;
  };
  for (size_t p = 0; p < into.size(); ++p) {
    into[p].opening += twins(from[p].opening);
    into[p].debit += twins(from[p].debit);
    into[p].credit += twins(from[p].credit);
  }
}

// The key fields of a book's rows.
void StampKey(BookRow& r, SlzzKind kind, const SlzzKey& key) {
  switch (kind) {
    case SlzzKind::Department:
      r.dept = key.key1;
      break;
    case SlzzKind::Person:
      r.dept = key.key1, r.person = key.key2;
      break;
    case SlzzKind::Project:
      r.itemClass = key.key1, r.item = key.key2;
      break;
    case SlzzKind::Customer:
      r.customer = key.key1;
      break;
    case SlzzKind::Supplier:
      r.supplier = key.key1;
      break;
    case SlzzKind::Account:
      break;
  }
}

struct BookOf {
  QString code, name;
  bool hasForeign = false, hasQuantity = false;
  SlzzKind kind = SlzzKind::Account;
  SlzzKey key;
};

// The rows of one book: the opening, then each month to the last with
// movements, its total and the year-to-date total, each written into `row`
// (kept by the caller from one book to the next, the fields the totals
// leave alone the same in every row of a run). Answers false when the sink
// asked to stop.
bool EmitBook(const BookOf& book, Months months, const Months& unposted, BookRow& row, books::BookSink& sink,
              books::BookResult& result) {
  int last = 0;
  for (int p = 1; p <= 12; ++p) {
    Month& m = months[static_cast<size_t>(p)];
    m.debit += unposted[static_cast<size_t>(p)].debit;
    m.credit += unposted[static_cast<size_t>(p)].credit;
    if (!m.debit.IsZero() || !m.credit.IsZero()) last = p;
  }
  books::MonthTotals totals(months[1].opening);
  if (last == 0 && totals.Net().IsZero()) return true;
  row.account = book.code;
  row.accountName = book.name;
  row.hasForeign = book.hasForeign;
  row.hasQuantity = book.hasQuantity;
  StampKey(row, book.kind, book.key);
  auto give = [&] {
    ++result.rows;
    if (sink.Row(row)) return true;
    result.status = books::RunStatus::Stopped;
    return false;
  };
  totals.OpeningInto(row, 1, books::OpeningText(1));
  if (!give()) return false;
  for (int p = 1; p <= last; ++p) {
    const Month& m = months[static_cast<size_t>(p)];
    totals.Add(m.debit, m.credit);
    totals.MonthInto(row, p);
    if (!give()) return false;
    totals.YearInto(row, p);
    if (!give()) return false;
    totals.CloseMonth();
  }
  return true;
}

// Which figures of a code's rows a read takes: none (the code is passed
// over), or the amounts and, where the code's account keeps a currency or a
// unit, its foreign amounts or quantities (no book counts them of an
// account that keeps none).
struct Taken {
  bool any = false, foreign = false, quantity = false;
};

// Months per account code of a read by code and period (rows of one code
// and period add up), each row's figures added into its month by `add`
// from the columns after the code and the period, as `take` says for the
// code. The rows of one code come one after another, so a code is looked
// up once.
template <typename Add>
std::map<QString, Months> ReadByCode(DbConnection& conn, const QString& sql, const QVariantList& params,
                                     const std::function<Taken(const QString&)>& take, Add add) {
  std::map<QString, Months> out;
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
  QString code;
  Months* months = nullptr;
  Taken taken;
  bool first = true;
  for (; !rs->Eof(); rs->MoveNext()) {
    // Each value read as its type, without a variant made for it.
    const int p = static_cast<int>(rs->Int(1));
    if (p < 1 || p > 12) continue;
    if (rs->TextInto(0, code) || first) {
      first = false;
      taken = take(code);
      months = taken.any ? &out[code] : nullptr;
    }
    if (months) add(*rs, taken, (*months)[static_cast<size_t>(p)]);
  }
  return out;
}

// The figures at columns `amount`, `foreign` and `quantity`, the twins as
// `taken` says.
Figures FiguresAt(const DbRecordset& rs, const Taken& taken, int amount, int foreign, int quantity) {
  return {rs.Amount(amount), taken.foreign ? rs.Amount(foreign) : Money(),
          taken.quantity ? rs.Dbl(quantity) : 0.0};
}

// A month's figures of a grouped read of sums (UnpostedFigures).
void AddSums(const DbRecordset& rs, const Taken& taken, Month& m) {
  m.opening += FiguresAt(rs, taken, 2, 5, 8);
  m.debit += FiguresAt(rs, taken, 3, 6, 9);
  m.credit += FiguresAt(rs, taken, 4, 7, 10);
}

// The months of `code` and its sub-accounts in a read by code; `twins`
// gives each sub-account's currency and unit.
Months Rollup(const std::map<QString, Months>& byCode, const QString& code, const Twins& own,
              const std::function<Twins(const QString&)>& twins) {
  Months out{};
  for (auto it = byCode.lower_bound(code); it != byCode.end() && CodeRules::IsCodeOrSub(it->first, code);
       ++it) {
    const Twins sub = twins(it->first);
    AddMonths(out, it->second, own.Foreign(sub.currency), own.Quantity(sub.unit));
  }
  return out;
}

// A run: Begin, the body, Finish on every path; a database failure ends it
// as Failed with the database's text.
books::BookResult Guarded(books::BookSink& sink, const std::function<void(books::BookResult&)>& body) {
  books::BookResult result;
  sink.Begin();
  try {
    body(result);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    result.status = books::RunStatus::Failed;
    result.message = e.Text();
  }
  sink.Finish(result);
  return result;
}

// Months per key of a read grouped by the key columns, period, currency and
// unit; figures of another currency or unit than the book's are dropped.
void ReadKeys(DbConnection& conn, const QString& sql, const QVariantList& params, int keyColumns,
              const Twins& own, std::map<SlzzKey, Months>& out) {
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
  for (; !rs->Eof(); rs->MoveNext()) {
    const SlzzKey key{keyColumns > 0 ? rs->Fields(0).toString() : QString(),
                      keyColumns > 1 ? rs->Fields(1).toString() : QString()};
    const int k = keyColumns;
    const int p = static_cast<int>(rs->Fields(k).toLongLong());
    if (p < 1 || p > 12) continue;
    const bool fc = own.Foreign(rs->Fields(k + 10).toString());
    const bool qty = own.Quantity(rs->Fields(k + 11).toString());
    auto fig = [&](int amount, int foreign, int quantity) {
      return Figures{Money::FromDb(rs->Fields(k + amount)),
                     fc ? Money::FromDb(rs->Fields(k + foreign)) : Money(),
                     qty ? rs->Fields(k + quantity).toDouble() : 0.0};
    };
    Month& m = out[key][static_cast<size_t>(p)];
    m.opening += fig(1, 4, 7);
    m.debit += fig(2, 5, 8);
    m.credit += fig(3, 6, 9);
  }
}

// The two grouped reads of a keyed book (the unposted one empty when not
// asked for), their bound values (the same for both), and for each key
// whether it takes in its sub-departments.
struct KeyedReads {
  QString posted, unposted;
  QVariantList params;
  std::vector<bool> keyTree;
};

KeyedReads ReadsOf(LedgerEnv& env, SlzzKind kind, const QString& code, const KmInfo& km,
                   const QList<SlzzKey>& keys, bool includeUnposted) {
  KeyedReads out;
  const bool accountTable = kind == SlzzKind::Account;
  const KindColumns kc = ColumnsOf(kind);
  const int keyColumns = static_cast<int>(kc.columns.size());

  // Which rows: the account (its end accounts' rows when it is a parent
  // of the general ledger) and the keys; a department's rows without a
  // person are narrowed in each read below.
  QString where;
  QVariantList& params = out.params;
  const CodeRules::SqlPredicate acc = CodeRules::CodeOrSubs(QStringLiteral("t.ccode"), code, km.IsLeaf);
  where += QStringLiteral(" AND ") + acc.text;
  params += acc.params;
  if (accountTable && !km.IsLeaf) where += QStringLiteral(" AND code.bend = 1");
  // A keyed book of a parent: the parent's codes of the chart make the
  // account an equality, so that the (account, item) indexes seek the key
  // too, instead of the planner of a set without statistics taking an
  // item's one-column index (every line of the partner or of no person) or
  // walking the year's lines. The join to the chart keeps only those codes
  // anyway.
  if (!accountTable && !km.IsLeaf) {
    const CodeRules::SqlPredicate chart = CodeRules::ChartCodesOf(QStringLiteral("t.ccode"), code);
    where += QStringLiteral(" AND ") + chart.text;
    params += chart.params;
  }
  // A department that is no end department takes in its sub-departments.
  if (!accountTable && !keys.isEmpty()) {
    QStringList any;
    for (const SlzzKey& key : keys) {
      QStringList both;
      bool tree = false;
      if (kind == SlzzKind::Department) {
        BmInfo dept;
        env.GetBmInfo(key.key1, dept);
        tree = !dept.IsEnd;
      }
      out.keyTree.push_back(tree);
      const CodeRules::SqlPredicate first =
          CodeRules::CodeOrSubs(QStringLiteral("t.") + kc.columns[0], key.key1, !tree);
      both << first.text;
      params += first.params;
      if (keyColumns > 1) {
        both << QStringLiteral("t.") + kc.columns[1] + QStringLiteral(" = ?");
        params << key.key2;
      }
      any << QLatin1Char('(') + both.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    }
    where += QStringLiteral(" AND (") + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
  } else {
    for (const QString& c : kc.columns)
      where += QStringLiteral(" AND t.") + c + QStringLiteral(" IS NOT NULL");
  }
  QStringList keyCols;
  for (const QString& c : kc.columns) keyCols << QStringLiteral("t.") + c;
  const QString keyList =
      keyCols.isEmpty() ? QString() : keyCols.join(QStringLiteral(", ")) + QStringLiteral(", ");
  const QString groupTail = QStringLiteral("t.iperiod, code.cexch_name, code.cmeasure");

  // Rows without a person: on the balance rows a seek of the person's
  // place in the (account, department, person) index; on the lines a form
  // no index is taken for, or the planner of a set without statistics reads
  // every line without a person through the person's one-column index.
  const QString postedExtra = kc.noPerson ? QStringLiteral(" AND t.cperson_id IS NULL") : QString();
  const QString linesExtra =
      kc.noPerson ? QStringLiteral(" AND ") + CodeRules::AbsentSql(QStringLiteral("t.cperson_id"))
                  : QString();
  const QString bal = accountTable ? QStringLiteral("GL_accsum") : QStringLiteral("GL_accass");
  out.posted = QStringLiteral("SELECT ") + keyList + QStringLiteral("t.iperiod, ") +
               PostedFigures(QStringLiteral("t")) + QStringLiteral(", code.cexch_name, code.cmeasure FROM ") +
               bal + QStringLiteral(" t JOIN code ON code.ccode = t.ccode WHERE t.iperiod BETWEEN 1 AND 12") +
               where + postedExtra + QStringLiteral(" GROUP BY ") + keyList + groupTail;
  if (includeUnposted)
    out.unposted = QStringLiteral("SELECT ") + keyList + QStringLiteral("t.iperiod, ") +
                   UnpostedFigures(QStringLiteral("t")) + QStringLiteral(", code.cexch_name, code.cmeasure") +
                   QLatin1String(kUnpostedFrom) + where + linesExtra + QStringLiteral(" GROUP BY ") +
                   keyList + groupTail;
  return out;
}

// The books of `keys` (every key found when empty) of one account, from one
// read of the balances and one of the unposted lines.
void RunKeys(LedgerEnv& env, SlzzKind kind, const QString& code, const QList<SlzzKey>& keys,
             bool includeUnposted, books::BookSink& sink, books::BookResult& result) {
  DbConnection& conn = env.Conn();
  KmInfo km;
  env.GetKmInfo(code, km);
  const Twins own{km.CurrencyName.trimmed(), km.Measure.trimmed()};
  const bool accountTable = kind == SlzzKind::Account;
  const int keyColumns = static_cast<int>(ColumnsOf(kind).columns.size());
  const KeyedReads reads = ReadsOf(env, kind, code, km, keys, includeUnposted);
  const std::vector<bool>& keyTree = reads.keyTree;

  std::map<SlzzKey, Months> posted, unposted;
  ReadKeys(conn, reads.posted, reads.params, keyColumns, own, posted);
  if (includeUnposted) ReadKeys(conn, reads.unposted, reads.params, keyColumns, own, unposted);

  BookOf book{code, km.Name, !km.CurrencyName.isEmpty(), !km.Measure.isEmpty(), kind, {}};
  // The books asked for, in key order; each adds up the rows its key takes in.
  QList<SlzzKey> books = keys;
  if (accountTable) {
    books = {SlzzKey{}};
  } else if (books.isEmpty()) {
    for (const auto& [k, m] : posted) books << k;
    for (const auto& [k, m] : unposted)
      if (!posted.count(k)) books << k;
  }
  std::vector<std::pair<SlzzKey, bool>> ordered;
  for (qsizetype i = 0; i < books.size(); ++i)
    ordered.emplace_back(books[i],
                         i < static_cast<qsizetype>(keyTree.size()) && keyTree[static_cast<size_t>(i)]);
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const auto takes = [&](const SlzzKey& book, bool tree, const SlzzKey& row) {
    if (accountTable) return true;
    if (tree) return CodeRules::IsCodeOrSub(row.key1, book.key1);
    return row == book;
  };
  BookRow row;
  for (const auto& [key, tree] : ordered) {
    Months p{}, u{};
    for (const auto& [k, m] : posted)
      if (takes(key, tree, k)) AddMonths(p, m, true, true);
    for (const auto& [k, m] : unposted)
      if (takes(key, tree, k)) AddMonths(u, m, true, true);
    book.key = key;
    if (!EmitBook(book, p, u, row, sink, result)) return;
  }
}

}  // namespace

SlzzStatements SlzzKeysStatements(LedgerEnv& env, const SlzzKeysQuery& q) {
  KmInfo km;
  env.GetKmInfo(q.code, km);
  const KeyedReads reads = ReadsOf(env, q.kind, q.code, km, q.keys, q.includeUnposted);
  return {reads.posted, reads.unposted, reads.params};
}

QString PostedAccountRowsSql() {
  return QStringLiteral(
      "SELECT t.ccode, t.iperiod, t.cbegind_c, t.mb, t.md, t.mc, t.mb_f, t.md_f, t.mc_f, t.nb_s, t.nd_s, "
      "t.nc_s "
      "FROM GL_accsum t WHERE t.ccode >= ? AND t.ccode < ? AND t.iperiod BETWEEN 1 AND 12 ORDER BY t.ccode");
}

QVariantList SlzzAccountsSpan(const QList<QString>& codes) {
  // The least code, and the code whose range with its sub-codes ends last:
  // of two codes where one begins the other, the shorter; else the greater.
  // Compared as they are, with no range end made for each code.
  QString from, top;
  for (const QString& code : codes) {
    if (code.isEmpty()) continue;
    if (from.isEmpty() || code < from) from = code;
    if (top.isEmpty() || top.startsWith(code) || (!code.startsWith(top) && code > top)) top = code;
  }
  return {from, CodeRules::RangeEnd(top)};
}

books::BookResult LoadSlzz(LedgerEnv& env, const SlzzQuery& q, books::BookSink& sink) {
  return Guarded(sink, [&](books::BookResult& result) {
    QList<SlzzKey> keys;
    if (q.kind != SlzzKind::Account) keys << SlzzKey{q.key1, q.key2};
    RunKeys(env, q.kind, q.code, keys, q.includeUnposted, sink, result);
  });
}

books::BookResult LoadSlzzKeys(LedgerEnv& env, const SlzzKeysQuery& q, books::BookSink& sink) {
  return Guarded(sink, [&](books::BookResult& result) {
    if (q.kind == SlzzKind::Account) throw DbError(-1, QStringLiteral("总账没有辅助项"));
    RunKeys(env, q.kind, q.code, q.keys, q.includeUnposted, sink, result);
  });
}

QString HeldAccountsSql(const DbConnection& conn, bool includeUnposted) {
  QString sql =
      QStringLiteral("SELECT ccode, ccode_name, cexch_name, cmeasure, bend FROM code WHERE ") +
      InSelect(conn, QStringLiteral("ccode"),
               QStringLiteral("SELECT DISTINCT ccode FROM GL_accsum WHERE ccode >= ? AND ccode < ? AND iperiod "
                              "BETWEEN 1 AND 12"));
  if (includeUnposted)
    sql += QStringLiteral(" OR ") +
           InSelect(conn, QStringLiteral("ccode"),
                    QStringLiteral("SELECT DISTINCT t.ccode FROM GL_accvouch t WHERE t.ccode >= ? AND t.ccode < ? AND "
                                   "t.iperiod BETWEEN 1 AND 12 AND t.cbook IS NULL AND (t.iflag IS NULL OR "
                                   "t.iflag = 2)"));
  return sql;
}

books::BookResult LoadSlzzAccounts(DbConnection& conn, const QList<QString>& codes, bool includeUnposted,
                                   books::BookSink& sink) {
  return Guarded(sink, [&](books::BookResult& result) {
    struct Account {
      QString name;
      Twins twins;
      bool end = false;
    };
    QHash<QString, Account> chart;
    const auto readChart = [&](const QString& sql, const QVariantList& params) {
      auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
      for (; !rs->Eof(); rs->MoveNext())
        chart.insert(rs->Text(0), {rs->Text(1), {rs->Text(2).trimmed(), rs->Text(3).trimmed()}, rs->Int(4) == 1});
    };
    // Only the rows of the chart's span the asked accounts and their
    // sub-accounts cover (one account's book reads that account's rows),
    // and of it only the accounts that hold figures: most of a real
    // enterprise's chart (its customers and items as sub-accounts) holds
    // none in a year, and walking it would cost more than the figures
    // themselves.
    const QVariantList span = SlzzAccountsSpan(codes);
    if (span.constFirst().toString().isEmpty()) return;
    readChart(HeldAccountsSql(conn, includeUnposted), includeUnposted ? span + span : span);
    const auto twinsOf = [&chart](const QString& code) { return chart.value(code).twins; };
    // What a read takes of a code's rows: the end accounts' (posted) or the
    // chart's (unposted lines), with the twins the account keeps.
    const auto takeOf = [&chart](bool endOnly) {
      return [&chart, endOnly](const QString& code) {
        const auto it = chart.constFind(code);
        if (it == chart.constEnd() || (endOnly && !it->end)) return Taken{};
        return Taken{true, !it->twins.currency.isEmpty(), !it->twins.unit.isEmpty()};
      };
    };
    // The balance rows of the end accounts, once; a parent adds up its own.
    // An account has one row a month (the table's unique key), so the rows
    // are read as they are, in the key's order and without a join: which
    // rows are end accounts' the chart read above says. The opening is
    // signed by its direction here (a balance without direction counts as
    // debit): an expression of the read would cost more than the row.
    QString direction;
    const auto addRow = [&direction](const DbRecordset& rs, const Taken& taken, Month& m) {
      rs.TextInto(2, direction);
      const Figures opening = FiguresAt(rs, taken, 3, 6, 9);
      m.opening += direction == QStringLiteral("贷")
                       ? Figures{-opening.amount, -opening.foreign, -opening.quantity}
                       : opening;
      m.debit += FiguresAt(rs, taken, 4, 7, 10);
      m.credit += FiguresAt(rs, taken, 5, 8, 11);
    };
    const std::map<QString, Months> posted =
        ReadByCode(conn, PostedAccountRowsSql(), span, takeOf(true), addRow);
    std::map<QString, Months> unposted;
    if (includeUnposted)
      unposted =
          ReadByCode(conn,
                     QStringLiteral("SELECT t.ccode, t.iperiod, ") + UnpostedFigures(QStringLiteral("t")) +
                         QLatin1String(kUnpostedFrom) +
                         QStringLiteral(" AND t.ccode >= ? AND t.ccode < ? GROUP BY t.ccode, t.iperiod"),
                     span, takeOf(false), AddSums);
    // The codes that hold figures of their own or under them: every code
    // a read's account starts with. An asked account is then one step,
    // however many of the asked hold nothing: asked in code order (as the
    // chart lists them) the codes are walked beside them once, out of order
    // sought anew.
    QSet<QString> prefixes;
    const auto hold = [&prefixes](const std::map<QString, Months>& byCode) {
      for (const auto& [code, months] : byCode)
        for (qsizetype n = code.size(); n > 0 && !prefixes.contains(code.left(n)); --n)
          prefixes.insert(code.left(n));
    };
    hold(posted);
    hold(unposted);
    QList<QString> holding(prefixes.begin(), prefixes.end());
    std::sort(holding.begin(), holding.end());
    // An account without figures of its own or under it has no book; one
    // that has them through its sub-accounts alone (a parent without rows
    // of its own) is named from the chart here.
    QList<QString> shown;
    QVariantList unnamed;
    auto at = holding.cbegin();
    const QString* last = nullptr;
    for (const QString& code : codes) {
      if (code.isEmpty()) continue;
      if (last && code < *last) at = std::lower_bound(holding.cbegin(), holding.cend(), code);
      last = &code;
      while (at != holding.cend() && *at < code) ++at;
      if (at == holding.cend() || *at != code) continue;
      shown << code;
      if (!chart.contains(code)) unnamed << code;
    }
    for (qsizetype at = 0; at < unnamed.size(); at += 500) {
      const QVariantList some = unnamed.mid(at, 500);
      readChart(QStringLiteral("SELECT ccode, ccode_name, cexch_name, cmeasure, bend FROM code WHERE ccode IN (") +
                    QStringList(some.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')'),
                some);
    }
    BookRow row;
    for (const QString& code : shown) {
      const Account a = chart.value(code);
      const BookOf book{code, a.name, !a.twins.currency.isEmpty(), !a.twins.unit.isEmpty(), SlzzKind::Account,
                        {}};
      if (!EmitBook(book, Rollup(posted, code, a.twins, twinsOf), Rollup(unposted, code, a.twins, twinsOf), row,
                    sink, result))
        break;
    }
  });
}

books::BookResult LoadSlzzKeys(LedgerEnv& env, const SlzzKeysQuery& query,
                               std::vector<books::BookRow>& rows) {
  RowsSink sink;
  books::BookResult r = LoadSlzzKeys(env, query, sink);
  rows = std::move(sink.rows);
  return r;
}

}  // namespace basGrwl
