// The three-column department detail-ledger batch; see DeptDetailBatch.h.
#include "dept/DeptDetailBatch.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

#include "books/PageCarry.h"
#include "dept/DeptDetail.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbKeyList.h"
#include "outside/DbRecordset.h"
#include "outside/Log.h"

namespace dept {

namespace {

// The account and the department, each with its sub-codes, as a bound
// condition on the alias's columns.
QString PairWhere(const QString& alias, const QString& account, const QString& dept, QVariantList& params) {
  params << account << CodeRules::RangeEnd(account) << dept << CodeRules::RangeEnd(dept);
  return alias + QStringLiteral(".ccode >= ? AND ") + alias + QStringLiteral(".ccode < ? AND ") + alias +
         QStringLiteral(".cdept_id >= ? AND ") + alias + QStringLiteral(".cdept_id < ?");
}

// The pair's lines the print takes: posted, not void, without a person.
QString TakenLinesSql(const QString& alias) {
  return alias + QStringLiteral(".ibook = 1 AND (") + alias + QStringLiteral(".iflag IS NULL OR ") + alias +
         QStringLiteral(".iflag = 2) AND ") + CodeRules::AbsentSql(alias + QStringLiteral(".cperson_id"));
}

// A non-zero opening figure of a balance row.
QString OpeningSql(const QString& alias) {
  return QStringLiteral("(COALESCE(%1.mb, 0) <> 0 OR COALESCE(%1.mb_f, 0) <> 0 OR COALESCE(%1.nb_s, 0) <> 0)")
      .arg(alias);
}

// The departments of `depts` (the run's list, in its order) that qualify
// with each of `accounts`, by account; an account without any is absent.
// One read for the whole run: the distinct (account, department) codes of
// the lines the print takes in the months, and with 有期初余额 of the
// non-zero openings of the first month, each matched to every account and
// department of the run it falls under. A code lies in a code's range (the
// code and its sub-codes) exactly when it begins with it, so a pair
// qualifies exactly when one of its codes does, as HasMovement and
// HasOpening test it; the run costs the pairs that hold figures, not
// accounts × departments.
QHash<QString, QStringList> QualifyingPairs(DbConnection& conn, const BatchChoice& choice,
                                            const QStringList& accounts, const QStringList& depts) {
  if (accounts.isEmpty() || depts.isEmpty()) return {};
  // Any department, or the chosen one with its sub-departments.
  auto deptTerm = [&choice](const QString& alias, QVariantList& params) {
    if (choice.dept.isEmpty()) return QStringLiteral(" AND %1.cdept_id IS NOT NULL").arg(alias);
    params << choice.dept << CodeRules::RangeEnd(choice.dept);
    return QStringLiteral(" AND %1.cdept_id >= ? AND %1.cdept_id < ?").arg(alias);
  };
  QVariantList params{choice.m1, choice.m2};
  QString sql =
      (choice.haveQc ? QStringLiteral("SELECT") : QStringLiteral("SELECT DISTINCT")) +
      QStringLiteral(" v.ccode, v.cdept_id FROM GL_accvouch v WHERE v.iperiod >= ? AND v.iperiod <= ? AND ") +
      TakenLinesSql(QStringLiteral("v")) + deptTerm(QStringLiteral("v"), params);
  if (choice.haveQc) {
    params << choice.m1;
    sql += QStringLiteral(" UNION SELECT s.ccode, s.cdept_id FROM GL_accass s WHERE s.iperiod = ? AND ") +
           OpeningSql(QStringLiteral("s")) + deptTerm(QStringLiteral("s"), params);
  }

  return PairsOfRows(conn, sql, params, accounts, depts, KeyMatch::CodeAndSubs);
}

}  // namespace

QHash<QString, QStringList> PairsOfRows(DbConnection& conn, const QString& sql, const QVariantList& params,
                                        const QStringList& accounts, const QStringList& keys, KeyMatch match) {
  QSet<QString> accountSet(accounts.cbegin(), accounts.cend());
  QHash<QString, int> keyAt;
  for (int i = 0; i < keys.size(); ++i) keyAt.insert(keys[i], i);
  QHash<QString, QList<int>> found;
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
  for (; !rs->Eof(); rs->MoveNext()) {
    const QString code = rs->Fields(0).toString();
    const QString key = rs->Fields(1).toString();
    QList<int> under;
    if (match == KeyMatch::Exact) {
      if (const auto at = keyAt.constFind(key); at != keyAt.cend()) under << *at;
    } else {
      for (qsizetype n = 1; n <= key.size(); ++n)
        if (const auto at = keyAt.constFind(key.left(n)); at != keyAt.cend()) under << *at;
    }
    if (under.isEmpty()) continue;
    for (qsizetype n = 1; n <= code.size(); ++n)
      if (const QString account = code.left(n); accountSet.contains(account)) found[account] << under;
  }
  QHash<QString, QStringList> out;
  for (auto it = found.begin(); it != found.end(); ++it) {
    QList<int>& at = it.value();
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    QStringList& pairKeys = out[it.key()];
    pairKeys.reserve(at.size());
    for (int i : at) pairKeys << keys[i];
  }
  return out;
}

QStringList BatchDepartments(DbConnection& conn, const BatchChoice& choice, const QString& account) {
  if (!choice.dept.isEmpty()) return {choice.dept};
  QStringList out;
  if (!choice.allNone && choice.accounts.size() == 1) {
    const QVariantList range{account, CodeRules::RangeEnd(account), choice.m2};
    auto rs = conn.OpenRecordset(
        QStringLiteral(
            "SELECT v.cdept_id FROM GL_accvouch v WHERE v.ccode >= ? AND v.ccode < ? AND v.iperiod <= ? "
            "AND v.cdept_id IS NOT NULL AND ") +
            CodeRules::AbsentSql(QStringLiteral("v.cperson_id")) +
            QStringLiteral(" UNION SELECT s.cdept_id FROM GL_accass s WHERE s.ccode >= ? AND s.ccode < ? AND "
                           "s.iperiod <= ? AND s.cdept_id IS NOT NULL AND s.cperson_id IS NULL ORDER BY 1"),
        dbOpenForwardOnly, range + range);
    for (; !rs->Eof(); rs->MoveNext()) out << rs->Fields(0).toString();
    return out;
  }
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT cDepCode FROM Department WHERE bDepEnd = 1 ORDER BY cDepCode"), dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) out << rs->Fields(0).toString();
  return out;
}

// Other lines alone would make the pair print an empty ledger.
bool HasMovement(DbConnection& conn, const QString& account, const QString& dept, int from, int to) {
  QVariantList params;
  const QString where = PairWhere(QStringLiteral("v"), account, dept, params);
  params << from << to;
  return conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch v WHERE ") + where +
                         QStringLiteral(" AND v.iperiod >= ? AND v.iperiod <= ? AND ") +
                         TakenLinesSql(QStringLiteral("v")),
                     params)
             .toInt() > 0;
}

bool HasOpening(DbConnection& conn, const QString& account, const QString& dept, int month) {
  QVariantList params;
  const QString where = PairWhere(QStringLiteral("s"), account, dept, params);
  params << month;
  return conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accass s WHERE ") + where +
                         QStringLiteral(" AND s.iperiod = ? AND ") + OpeningSql(QStringLiteral("s")),
                     params)
             .toInt() > 0;
}

bool Qualifies(DbConnection& conn, const BatchChoice& choice, const QString& account, const QString& dept) {
  if (choice.pagesByYear || choice.allNone) return true;
  if (HasMovement(conn, account, dept, choice.m1, choice.m2)) return true;
  return choice.haveQc && HasOpening(conn, account, dept, choice.m1);
}

QHash<QString, QString> BookFormatsOf(DbConnection& conn, const QStringList& accounts) {
  QHash<QString, QString> out;
  if (accounts.isEmpty()) return out;
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT ccode, cbook_type FROM code WHERE ") +
                                   DbKeyList::InSql(DialectOf(conn), QStringLiteral("ccode")),
                               dbOpenForwardOnly, {DbKeyList::Value(accounts)});
  for (; !rs->Eof(); rs->MoveNext())
    out.insert(rs->Fields(0).toString().trimmed(), rs->Fields(1).toString().trimmed());
  return out;
}

PagePlan PlanLedgerPages(const std::vector<int>& rowPeriods, int oneLines, const BatchChoice& choice) {
  PagePlan plan;
  const int rows = static_cast<int>(rowPeriods.size());
  plan.endRow = rows;
  if (oneLines <= 0) return plan;
  if (choice.pagesByYear) {
    int first = -1;
    for (int j = 0; j < rows && first < 0; ++j)
      if (rowPeriods[static_cast<size_t>(j)] >= choice.m1 && rowPeriods[static_cast<size_t>(j)] <= choice.m2) first = j;
    if (first < 0) {
      plan.print = false;
      return plan;
    }
    plan.firstRow = first / oneLines * oneLines;
    plan.startPage = plan.firstRow / oneLines + 1;
  }
  if (!choice.lastPage && rows % oneLines != 0) plan.endRow = rows / oneLines * oneLines;
  if (plan.endRow <= plan.firstRow) plan.print = false;
  return plan;
}

BatchOutcome RunKeyedBatch(const BatchChoice& choice, const KeyedBatchBook& book, const BatchHooks& hooks) {
  BatchOutcome out;
  bool skipped = false;
  const int first = choice.pagesByYear ? qMax(1, choice.firstMonth) : choice.m1;
  auto going = [&hooks](const QString& k, const QString& d) { return !hooks.keepGoing || hooks.keepGoing(k, d); };
  try {
    for (const QString& account : choice.accounts) {
      if (!going(account, {})) return {BatchEnd::Stopped, {}, out.ledgers};
      QString style = choice.style;
      if (choice.ownFormat || choice.sameFormatOnly) {
        const QString own = hooks.formatOf ? hooks.formatOf(account) : choice.style;
        if (choice.ownFormat) {
          style = own.isEmpty() ? choice.style : own;
        } else if (!own.isEmpty() && own != choice.style) {
          skipped = true;
          continue;
        }
      }
      const int oneLines = hooks.linesOf ? hooks.linesOf(style) : 0;
      for (const QString& key : book.keys(account)) {
        if (!going(account, key)) return {BatchEnd::Stopped, {}, out.ledgers};
        if (!book.qualifies(account, key)) continue;
        books::PrintSpool spool;
        books::LedgerSpoolSink rows(spool, [&hooks, &style](const books::BookRow& row) {
          return hooks.cells ? hooks.cells(row, style) : QStringList();
        });
        rows.keepGoing = [&] { return going(account, key); };
        books::PageCarrySink pages(rows, oneLines);
        const books::BookResult r = book.run(account, key, first, choice.m2, pages);
        if (r.status == books::RunStatus::Stopped) return {BatchEnd::Stopped, {}, out.ledgers};
        if (r.status == books::RunStatus::Failed) return {BatchEnd::Failed, r.message, out.ledgers};
        if (rows.Rows() == 0 && choice.allNone) {
          books::BookRow empty;
          empty.kind = books::RowKind::Opening;
          empty.account = account;
          empty.key = book.keyValues ? book.keyValues(key) : QStringList{key};
          empty.label = QStringLiteral("期初余额");
          empty.dir = QStringLiteral("平");
          empty.period = first;
          rows.Add(empty);
        }
        const BatchLedger ledger{account, key,         style,
                                 &spool,  rows.Rows(), PlanLedgerPages(rows.Periods(), oneLines, choice)};
        if (!ledger.plan.print || ledger.rows == 0) continue;
        ++out.ledgers;
        if (hooks.print && !hooks.print(ledger)) return {BatchEnd::Stopped, {}, out.ledgers};
      }
    }
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    return {BatchEnd::Failed, e.Text(), out.ledgers};
  } catch (const std::runtime_error& e) {
    // The print spool's temporary file could not be made or written (said
    // in the log where it failed).
    return {BatchEnd::Failed, QString::fromUtf8(e.what()), out.ledgers};
  }
  if (out.ledgers > 0) out.end = BatchEnd::Printed;
  else if (skipped) out = {BatchEnd::FormatSkipped, QStringLiteral("科目的账页格式与设置的账页格式不符！"), 0};
  else out = {BatchEnd::NothingPrinted, book.nothing, 0};
  return out;
}

BatchOutcome RunBatch(DbConnection& conn, const BatchChoice& choice, const BatchHooks& hooks) {
  KeyedBatchBook book;
  // Over several accounts every account has the same departments, and
  // unless every pair prints, those of its pairs that qualify are read for
  // the whole run at its first account (inside the run, which reports a
  // failure of the read).
  const bool byFigures = choice.accounts.size() > 1 && !choice.pagesByYear && !choice.allNone;
  std::optional<QHash<QString, QStringList>> qualifying;
  book.keys = [&](const QString& account) {
    if (!byFigures) return BatchDepartments(conn, choice, account);
    if (!qualifying)
      qualifying = QualifyingPairs(conn, choice, choice.accounts, BatchDepartments(conn, choice, account));
    return qualifying->value(account);
  };
  book.qualifies = [&](const QString& account, const QString& dept) {
    return byFigures || Qualifies(conn, choice, account, dept);
  };
  book.run = [&conn](const QString& account, const QString& dept, int from, int to, books::BookSink& sink) {
    return RunDeptDetail(conn, {.book = DeptDetailBook::Batch, .account = account, .dept = dept, .m1 = from, .m2 = to},
                         sink);
  };
  return RunKeyedBatch(choice, book, hooks);
}

}  // namespace dept
