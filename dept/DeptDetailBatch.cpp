// The three-column department detail-ledger batch; see DeptDetailBatch.h.
#include "dept/DeptDetailBatch.h"

#include "books/PageCarry.h"
#include "dept/DeptDetail.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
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

books::BatchPages PagesOf(const BatchChoice& c) {
  books::BatchPages p;
  p.lastPage = c.lastPage;
  p.m1 = c.m1;
  p.m2 = c.m2;
  p.pagesByYear = c.pagesByYear;
  p.firstMonth = c.firstMonth;
  p.style = c.style;
  p.ownFormat = c.ownFormat;
  p.sameFormatOnly = c.sameFormatOnly;
  return p;
}

}  // namespace

QStringList BatchDepartments(DbConnection& conn, const BatchChoice& choice, const QString& account) {
  if (!choice.dept.isEmpty()) return {choice.dept};
  QStringList out;
  if (!choice.allNone && choice.accounts.size() == 1) {
    const QVariantList range{account, CodeRules::RangeEnd(account), choice.m2};
    auto rs = conn.OpenRecordset(
        QStringLiteral("SELECT v.cdept_id FROM GL_accvouch v WHERE v.ccode >= ? AND v.ccode < ? AND v.iperiod <= ? "
                       "AND v.cdept_id IS NOT NULL AND v.cperson_id IS NULL UNION SELECT s.cdept_id FROM GL_accass s "
                       "WHERE s.ccode >= ? AND s.ccode < ? AND s.iperiod <= ? AND s.cdept_id IS NOT NULL AND "
                       "s.cperson_id IS NULL ORDER BY 1"),
        dbOpenForwardOnly, range + range);
    for (; !rs->Eof(); rs->MoveNext()) out << rs->Fields(0).toString();
    return out;
  }
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT cDepCode FROM Department WHERE bDepEnd = 1 ORDER BY cDepCode"), dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) out << rs->Fields(0).toString();
  return out;
}

bool HasMovement(DbConnection& conn, const QString& account, const QString& dept, int from, int to) {
  QVariantList params;
  const QString where = PairWhere(QStringLiteral("v"), account, dept, params);
  params << from << to;
  return conn
      .Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch v WHERE ") + where +
                  QStringLiteral(" AND v.iperiod >= ? AND v.iperiod <= ?"),
              params)
      .toInt() > 0;
}

bool HasOpening(DbConnection& conn, const QString& account, const QString& dept, int month) {
  QVariantList params;
  const QString where = PairWhere(QStringLiteral("s"), account, dept, params);
  params << month;
  return conn
      .Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accass s WHERE ") + where +
                  QStringLiteral(" AND s.iperiod = ? AND (COALESCE(s.mb, 0) <> 0 OR COALESCE(s.mb_f, 0) <> 0 OR "
                                 "COALESCE(s.nb_s, 0) <> 0)"),
              params)
      .toInt() > 0;
}

bool Qualifies(DbConnection& conn, const BatchChoice& choice, const QString& account, const QString& dept) {
  if (choice.pagesByYear || choice.allNone) return true;
  if (HasMovement(conn, account, dept, choice.m1, choice.m2)) return true;
  return choice.haveQc && HasOpening(conn, account, dept, choice.m1);
}

PagePlan PlanLedgerPages(const std::vector<int>& rowPeriods, int oneLines, const BatchChoice& choice) {
  return books::PlanLedgerPages(rowPeriods, oneLines, PagesOf(choice));
}

BatchOutcome RunBatch(DbConnection& conn, const BatchChoice& choice, const BatchHooks& hooks) {
  books::KeyedBatchHooks k;
  k.keysOf = [&](const QString& account) {
    std::vector<QStringList> keys;
    for (const QString& dept : BatchDepartments(conn, choice, account)) keys.push_back({dept});
    return keys;
  };
  k.qualifies = [&](const QString& account, const QStringList& key) {
    return Qualifies(conn, choice, account, key.value(0));
  };
  k.run = [&](const QString& account, const QStringList& key, int first, books::BookSink& sink) {
    return RunDeptDetail(conn,
                         {.book = DeptDetailBook::Batch,
                          .account = account,
                          .dept = key.value(0),
                          .m1 = first,
                          .m2 = choice.m2},
                         sink);
  };
  if (choice.allNone)
    k.emptyLedger = [](const QString& account, const QStringList& key, int first) {
      return std::optional<books::BookRow>(books::EmptyLedgerRow(account, key, first));
    };
  k.formatOf = hooks.formatOf;
  k.linesOf = hooks.linesOf;
  if (hooks.print)
    k.print = [&hooks](const books::KeyedLedger& l) {
      return hooks.print(BatchLedger{l.account, l.key.value(0), l.style, l.rows, l.plan});
    };
  if (hooks.keepGoing)
    k.keepGoing = [&hooks](const QString& account, const QStringList& key) {
      return hooks.keepGoing(account, key.value(0));
    };
  return books::RunKeyedBatch(choice.accounts, PagesOf(choice), k, QStringLiteral("没有打印内容."));
}

}  // namespace dept
