// Dunning letters and statements; see PartnerDun.h.
#include "partner/PartnerDun.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "partner/PartnerClear.h"

namespace partner {

// Prepares the dunning letter or statement of one partner on one account. CheckCutoff turns the
// typed date into the cut-off, PartnersOfLetter lists the partners a full print visits, and
// LoadDunLetter hands the query to the shared letter loader under the side's scope and then sets
// the title.
QString DunTitle(Side side) {
  return side == Side::Customer ? QStringLiteral("客户往来催款单") : QStringLiteral("供应商往来对账单");
}

GrDun::Letter LoadDunLetter(LedgerEnv& env, Side side, const DunQuery& q) {
  GrDun::DunQuery dq;
  dq.code = q.code;
  dq.cutoff = q.cutoff;
  dq.showCleared = q.showCleared;
  dq.includeUnposted = q.includeUnposted;
  GrDun::Letter l = GrDun::LoadKeyLetter(env, ClearScopeOf(side, {}), {q.partner}, dq);
  l.title = DunTitle(side);
  return l;
}

QStringList PartnersOfLetter(LedgerEnv& env, Side side, const QString& code) {
  const QString col = SideColumn(side);
  // A column name cannot be a bound value, so it is put into the text from SideColumn, while the
  // account code is bound.
  auto rs = env.Conn().OpenRecordset(
      QStringLiteral("SELECT DISTINCT %1 FROM GL_accvouch WHERE ccode = ? AND %1 IS NOT NULL AND %1 <> '' "
                     "ORDER BY %1")
          .arg(col),
      dbOpenForwardOnly, {code});
  QStringList out;
  for (; !rs->Eof(); rs->MoveNext()) out << rs->Fields(0).toString();
  return out;
}

QString CheckCutoff(LedgerEnv& env, const QString& text, QDate& out) {
  // Cleared first, so that a refused text leaves no earlier date behind.
  out = QDate();
  const QString t = text.trimmed();
  if (t.isEmpty()) return {};
  if (!env.CheckDate(t)) return QStringLiteral("日期非法！");
  const QDate d = env.StrToDate(t);
  if (d < env.StartDate().StartDate) return QStringLiteral("分析的截止日期必须大于本账套的启动日期！");
  if (d > env.Periods().PeriodDate(11, 1)) return QStringLiteral("分析的截止日期必须在本年度范围内！");
  out = d;
  return {};
}

}  // namespace partner
