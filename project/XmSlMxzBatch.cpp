// The three-column project detail-ledger batch; see XmSlMxzBatch.h.
#include "project/XmSlMxzBatch.h"

#include <optional>

#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "project/XmMxz.h"

namespace project {

namespace {

// The account with its sub-accounts and the project of its class, as a
// bound condition on the alias's columns.
QString PairWhere(const QString& alias, const QString& account, const QString& itemClass, const QString& project,
                  QVariantList& params) {
  params << account << CodeRules::RangeEnd(account) << itemClass << project;
  return alias + QStringLiteral(".ccode >= ? AND ") + alias + QStringLiteral(".ccode < ? AND ") + alias +
         QStringLiteral(".citem_class = ? AND ") + alias + QStringLiteral(".citem_id = ?");
}

// The pair's lines the print takes: posted, not void.
QString TakenLinesSql(const QString& alias) {
  return QStringLiteral("%1.ibook = 1 AND (%1.iflag IS NULL OR %1.iflag = 2)").arg(alias);
}

// A non-zero opening figure (amount, foreign amount or quantity) of a
// balance row.
QString OpeningSql(const QString& alias) {
  return QStringLiteral("(COALESCE(%1.mb, 0) <> 0 OR COALESCE(%1.mb_f, 0) <> 0 OR COALESCE(%1.nb_s, 0) <> 0)")
      .arg(alias);
}

// The projects of `projects` (the run's list, in its order) that qualify
// with each of `accounts`, by account; an account without any is absent.
// One read for the whole run: the distinct (account, project) codes of the
// class's lines the print takes in the months, and with 有期初余额 of the
// class's non-zero openings of the first month, each matched to every
// account of the run it falls under (by prefix: the account's range) and
// to its project, as HasMovement and HasOpening test a pair.
QHash<QString, QStringList> QualifyingPairs(DbConnection& conn, const XmBatchChoice& choice,
                                            const QStringList& projects) {
  if (choice.base.accounts.isEmpty() || projects.isEmpty()) return {};
  // The class's projects, or the chosen one.
  auto itemTerm = [&choice](const QString& alias, QVariantList& params) {
    params << choice.itemClass;
    QString term = QStringLiteral(" AND %1.citem_class = ? AND %1.citem_id IS NOT NULL").arg(alias);
    if (!choice.project.isEmpty()) {
      params << choice.project;
      term += QStringLiteral(" AND %1.citem_id = ?").arg(alias);
    }
    return term;
  };
  QVariantList params{choice.base.m1, choice.base.m2};
  QString sql = (choice.base.haveQc ? QStringLiteral("SELECT") : QStringLiteral("SELECT DISTINCT")) +
                QStringLiteral(" v.ccode, v.citem_id FROM GL_accvouch v WHERE v.iperiod >= ? AND v.iperiod <= ? "
                               "AND ") +
                TakenLinesSql(QStringLiteral("v")) + itemTerm(QStringLiteral("v"), params);
  if (choice.base.haveQc) {
    params << choice.base.m1;
    sql += QStringLiteral(" UNION SELECT s.ccode, s.citem_id FROM GL_accass s WHERE s.iperiod = ? AND ") +
           OpeningSql(QStringLiteral("s")) + itemTerm(QStringLiteral("s"), params);
  }
  return dept::PairsOfRows(conn, sql, params, choice.base.accounts, projects, dept::KeyMatch::Exact);
}

QStringList Column(DbConnection& conn, const QString& sql, const QVariantList& params) {
  QStringList out;
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
  for (; !rs->Eof(); rs->MoveNext()) out << rs->Fields(0).toString();
  return out;
}

}  // namespace

QStringList BatchProjects(DbConnection& conn, const XmBatchChoice& choice, const QString& account) {
  if (!choice.project.isEmpty()) return {choice.project};
  if (!choice.base.allNone && choice.base.accounts.size() == 1) {
    // A parent account takes the projects of its sub-accounts.
    const QVariantList range{account, CodeRules::RangeEnd(account), choice.itemClass, choice.base.m2};
    return Column(conn,
                  QStringLiteral("SELECT v.citem_id FROM GL_accvouch v WHERE v.ccode >= ? AND v.ccode < ? AND "
                                 "v.citem_class = ? AND v.iperiod <= ? AND v.citem_id IS NOT NULL UNION SELECT "
                                 "s.citem_id FROM GL_accass s WHERE s.ccode >= ? AND s.ccode < ? AND s.citem_class = ? "
                                 "AND s.iperiod <= ? AND s.citem_id IS NOT NULL ORDER BY 1"),
                  range + range);
  }
  const QString cls = DbConnection::CheckIdentifier(choice.itemClass.trimmed());
  const bool inventory = cls.compare(QLatin1String("ch"), Qt::CaseInsensitive) == 0;
  const QString table = inventory ? QStringLiteral("inventory") : QStringLiteral("fitemss") + cls;
  const QString code = inventory ? QStringLiteral("cInvCode") : QStringLiteral("citemcode");
  const QString name = inventory ? QStringLiteral("cInvName") : QStringLiteral("citemname");
  return Column(conn,
                QStringLiteral("SELECT ") + code + QStringLiteral(" FROM ") + table + QStringLiteral(" ORDER BY ") +
                    (choice.projectsByCode ? code : name + QStringLiteral(", ") + code),
                {});
}

bool HasMovement(DbConnection& conn, const QString& account, const QString& itemClass, const QString& project,
                 int from, int to) {
  QVariantList params;
  const QString where = PairWhere(QStringLiteral("v"), account, itemClass, project, params);
  params << from << to;
  return conn.Exists(QStringLiteral("SELECT 1 FROM GL_accvouch v WHERE ") + where +
                         QStringLiteral(" AND v.iperiod >= ? AND v.iperiod <= ? AND ") +
                         TakenLinesSql(QStringLiteral("v")),
                     params);
}

bool HasOpening(DbConnection& conn, const QString& account, const QString& itemClass, const QString& project,
                int month) {
  QVariantList params;
  const QString where = PairWhere(QStringLiteral("s"), account, itemClass, project, params);
  params << month;
  return conn.Exists(QStringLiteral("SELECT 1 FROM GL_accass s WHERE ") + where +
                         QStringLiteral(" AND s.iperiod = ? AND ") + OpeningSql(QStringLiteral("s")),
                     params);
}

bool Qualifies(DbConnection& conn, const XmBatchChoice& choice, const QString& account, const QString& project) {
  if (choice.base.pagesByYear || choice.base.allNone) return true;
  if (HasMovement(conn, account, choice.itemClass, project, choice.base.m1, choice.base.m2)) return true;
  return choice.base.haveQc && HasOpening(conn, account, choice.itemClass, project, choice.base.m1);
}

dept::BatchOutcome RunXmSlBatch(DbConnection& conn, const XmBatchChoice& choice, const dept::BatchHooks& hooks) {
  dept::KeyedBatchBook book;
  // Over several accounts every account has the same projects, and unless
  // every pair prints, those of its pairs that qualify are read for the
  // whole run at its first account (inside the run, which reports a failure
  // of the read).
  const bool byFigures = choice.base.accounts.size() > 1 && !choice.base.pagesByYear && !choice.base.allNone;
  std::optional<QHash<QString, QStringList>> qualifying;
  book.keys = [&](const QString& account) {
    if (!byFigures) return BatchProjects(conn, choice, account);
    if (!qualifying) qualifying = QualifyingPairs(conn, choice, BatchProjects(conn, choice, account));
    return qualifying->value(account);
  };
  book.qualifies = [&](const QString& account, const QString& item) {
    return byFigures || Qualifies(conn, choice, account, item);
  };
  book.run = [&](const QString& account, const QString& item, int from, int to, books::BookSink& sink) {
    return RunXmMxz(conn,
                    {.book = XmMxzBook::Batch, .itemClass = choice.itemClass, .project = item, .account = account,
                     .m1 = from, .m2 = to},
                    sink);
  };
  book.keyValues = [&](const QString& item) { return QStringList{choice.itemClass, item}; };
  return dept::RunKeyedBatch(choice.base, book, hooks);
}

}  // namespace project
