// The three-column project detail-ledger batch; see XmSlMxzBatch.h.
#include "project/XmSlMxzBatch.h"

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
                         QStringLiteral(" AND v.iperiod >= ? AND v.iperiod <= ? AND v.ibook = 1 AND "
                                        "(v.iflag IS NULL OR v.iflag = 2)"),
                     params);
}

bool HasOpening(DbConnection& conn, const QString& account, const QString& itemClass, const QString& project,
                int month) {
  QVariantList params;
  const QString where = PairWhere(QStringLiteral("s"), account, itemClass, project, params);
  params << month;
  return conn.Exists(QStringLiteral("SELECT 1 FROM GL_accass s WHERE ") + where +
                         QStringLiteral(" AND s.iperiod = ? AND (COALESCE(s.mb, 0) <> 0 OR COALESCE(s.mb_f, 0) <> 0 "
                                        "OR COALESCE(s.nb_s, 0) <> 0)"),
                     params);
}

bool Qualifies(DbConnection& conn, const XmBatchChoice& choice, const QString& account, const QString& project) {
  if (choice.base.pagesByYear || choice.base.allNone) return true;
  if (HasMovement(conn, account, choice.itemClass, project, choice.base.m1, choice.base.m2)) return true;
  return choice.base.haveQc && HasOpening(conn, account, choice.itemClass, project, choice.base.m1);
}

dept::BatchOutcome RunXmSlBatch(DbConnection& conn, const XmBatchChoice& choice, const dept::BatchHooks& hooks) {
  dept::KeyedBatchBook book;
  book.keys = [&](const QString& account) { return BatchProjects(conn, choice, account); };
  book.qualifies = [&](const QString& account, const QString& item) { return Qualifies(conn, choice, account, item); };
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
