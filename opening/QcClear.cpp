// Clearing of openings; see QcClear.h.
#include "opening/QcClear.h"

#include "opening/QcDirection.h"
#include "opening/QcStore.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace Qc {

namespace {
const QString kLockFunction = QStringLiteral("GL010301");

// The account's own refusals, after the text became a code.
QString CodeRefusal(LedgerEnv& env, const QString& code) {
  DbConnection& conn = env.Conn();
  if (conn.Scalar(QStringLiteral("SELECT bend FROM code WHERE ccode = ?"), {code}).toInt() != 0)
    return QStringLiteral("此科目为末级科目，不能进行期初余额清零。");
  if (StoredAmounts(env, code).opening != 0) return QStringLiteral("此科目期初余额不等于零，不能进行期初余额清零。");
  if (PostedLineCount(conn) != 0) return QStringLiteral("当前账套已有已记账凭证，不能进行期初余额清零。");
  return {};
}
}  // namespace

QString ClearRefusal(LedgerEnv& env, const Layout&, const QString& text, QString& code) {
  code.clear();
  if (text.trimmed().isEmpty()) return QStringLiteral("没有输入科目！");
  code = env.FindKm(text.trimmed(), 2, false).trimmed();
  if (code.isEmpty()) return QStringLiteral("科目输入非法！");
  return CodeRefusal(env, code);
}

void ClearOpenings(LedgerEnv& env, const Layout& layout, const QString& code) {
  DbConnection& conn = env.Conn();
  // Every account of the subtree is held while it goes, so that no station
  // stores into it meanwhile; locks this call took are let go afterwards.
  QStringList subtree, taken;
  {
    const CodeRules::SqlPredicate subs = CodeRules::CodeAndSubs(QStringLiteral("ccode"), code);
    auto rs = conn.OpenRecordset(QStringLiteral("SELECT ccode FROM code WHERE ") + subs.text, dbOpenForwardOnly,
                                 subs.params);
    for (; !rs->Eof(); rs->MoveNext()) subtree << rs->Fields(0).toString();
  }
  const auto release = [&] {
    for (const QString& c : taken) env.LockKm(c, 0);
  };
  try {
    for (const QString& c : subtree) {
      if (env.HoldsKm(c)) continue;
      if (!env.LockKm(c, -1, kLockFunction))
        throw Refusal(QStringLiteral("科目[%1]正被其他站点使用，不能进行期初余额清零。").arg(c));
      taken << c;
    }
    DbTransaction trans(conn);
    const QString refusal = CodeRefusal(env, code);
    if (!refusal.isEmpty()) throw Refusal(refusal);
    // What the account carried leaves its ancestors: with a start month
    // after 1 its year-start, debit and credit may be non-zero although its
    // opening is zero.
    const AmountChange carried = StoredAmounts(env, code);
    QStringList ancestors = ChainOf(env, code);
    ancestors.removeLast();
    MoveAncestors(env, layout, ancestors,
                  {-carried.yearStart, -carried.debit, -carried.credit, -carried.opening});
    const CodeRules::SqlPredicate subs = CodeRules::CodeAndSubs(QStringLiteral("ccode"), code);
    const QString where = subs.text;
    const QVariantList values = subs.params;
    conn.Execute(QStringLiteral("DELETE FROM GL_accsum WHERE ") + where, values);
    conn.Execute(QStringLiteral("DELETE FROM GL_accass WHERE ") + where, values);
    conn.Execute(QStringLiteral("DELETE FROM GL_accvouch WHERE ") + where + QStringLiteral(" AND iperiod = 0"), values);
    trans.Commit();
  } catch (...) {
    release();
    throw;
  }
  release();
}

}  // namespace Qc
