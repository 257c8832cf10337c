// Account use and direction change; see QcDirection.h.
#include "opening/QcDirection.h"

#include "opening/QcStore.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace Qc {

namespace {
// Decides whether an account and its sub-accounts are in use and, when nothing stands against it,
// turns their balance direction. ChangeDirection opens a transaction and asks
// DirectionChangeRefusal, which in turn asks UseOfSubtree; a reason is thrown before anything is
// written. The use check and the update both build their condition with CodeRules::CodeAndSubs, so
// they cover the same accounts.
const char* const kNonZero =
    "(mb<>0 OR md<>0 OR mc<>0 OR me<>0 OR mb_f<>0 OR md_f<>0 OR mc_f<>0 OR me_f<>0 OR nb_s<>0 OR nd_s<>0 OR "
    "nc_s<>0 OR ne_s<>0)";

// These values fill the placeholders of the CodeAndSubs text, so both must be built from the same
// column and code.
QVariantList PrefixValues(const QString& code) { return CodeRules::CodeAndSubs(QStringLiteral("ccode"), code).params; }
}  // namespace

AccountUse UseOfSubtree(DbConnection& conn, const QString& code) {
  const QString where = CodeRules::CodeAndSubs(QStringLiteral("ccode"), code).text;
  // Month lines are looked for first, so an account that has both these and balances answers
  // Vouchers.
  if (conn.Exists(QStringLiteral("SELECT 1 FROM GL_accvouch WHERE iperiod BETWEEN 1 AND 12 AND ") + where,
                  PrefixValues(code)))
    return AccountUse::Vouchers;
  // The sums have no period condition: one figure that is not zero in any period counts as a
  // balance.
  for (const char* table : {"GL_accsum", "GL_accass"})
    if (conn.Exists(QStringLiteral("SELECT 1 FROM %1 WHERE ").arg(QLatin1String(table)) + where +
                        QStringLiteral(" AND ") + QLatin1String(kNonZero),
                    PrefixValues(code)))
      return AccountUse::Balances;
  // Lines outside the months are opening detail lines (and bank opening
  // items): opening data, not vouchers.
  if (conn.Exists(QStringLiteral("SELECT 1 FROM GL_accvouch WHERE ") + where, PrefixValues(code)))
    return AccountUse::Balances;
  return AccountUse::None;
}

QString DirectionChangeRefusal(DbConnection& conn, const QString& code) {
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT igrade, bbank, bcash FROM code WHERE ccode = ?"),
                               dbOpenForwardOnly, {code});
  if (rs->Eof()) return QStringLiteral("科目[%1]不存在！").arg(code);
  if (rs->Int(QStringLiteral("igrade")) != 1) return QStringLiteral("只能在总账科目调整余额方向！");
  if (rs->Int(QStringLiteral("bbank")) != 0 || rs->Int(QStringLiteral("bcash")) != 0)
    return QStringLiteral("银行/现金科目，不能改变余额方向！");
  switch (UseOfSubtree(conn, code)) {
    case AccountUse::Balances:
      return QStringLiteral("该科目已有期初数据，不能调整余额方向！");
    case AccountUse::Vouchers:
      return QStringLiteral("该科目已有凭证，不能调整余额方向！");
    case AccountUse::None:
      break;
  }
  return {};
}

bool ChangeDirection(DbConnection& conn, const QString& code) {
  DbTransaction trans(conn);
  const QString refusal = DirectionChangeRefusal(conn, code);
  if (!refusal.isEmpty()) throw Refusal(refusal);
  const bool debit = conn.Scalar(QStringLiteral("SELECT bproperty FROM code WHERE ccode = ?"), {code}).toInt() != 0;
  const CodeRules::SqlPredicate subtree = CodeRules::CodeAndSubs(QStringLiteral("ccode"), code);
  // The whole subtree gets one new value, taken from the account itself and not flipped row by
  // row: with the account at 1 and a sub-account at 0, both end at 0.
  conn.Execute(QStringLiteral("UPDATE code SET bproperty = ? WHERE ") + subtree.text,
               QVariantList{debit ? 0 : 1} + subtree.params);
  trans.Commit();
  return !debit;
}

qint64 PostedLineCount(DbConnection& conn) {
  return conn
      .Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iperiod >= 1 AND iperiod <= 12 AND ibook = 1"))
      .toLongLong();
}

}  // namespace Qc
