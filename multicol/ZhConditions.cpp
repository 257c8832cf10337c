// The comprehensive query conditions; see ZhConditions.h.
#include "multicol/ZhConditions.h"

#include "bookframe/basXDll.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace basSynDL {

// The first row is enough because SaveSynDef writes the same cAss and cClass on every row of a
// definition. Its numbers 1, 1, 1 hold because Renumbered starts groups and their sub-columns at
// 1.
std::optional<SynFixed> FixedAss(DbConnection& conn, const QString& name) {
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT cAss, cClass FROM GL_bMultiGroup WHERE cname = ? AND "
                                              "cType = 1 AND iGroupNum = 1 AND iSubNum = 1"),
                               dbOpenForwardOnly, {name});
  // This differs from a result holding SynAss::None: here the definition is gone, there it exists
  // and leaves the kind to the query.
  if (rs->Eof()) return std::nullopt;
  SynFixed f;
  f.ass = AssOf(rs->Fields(QStringLiteral("cAss")).toString());
  f.itemClass = rs->Fields(QStringLiteral("cClass")).toString();
  return f;
}

// Only project items are looked up within an item class; for the other kinds itemClass is ignored.
QString SynAssCode(LedgerEnv& env, SynAss ass, const QString& itemClass, const QString& text) {
  switch (ass) {
    case SynAss::Dept:
      return env.FindBm(text, 0);
    case SynAss::Project:
      return env.FindXm(itemClass, text, 0);
    case SynAss::Person:
      return env.FindGr(text, 0);
    case SynAss::Supplier:
      return env.FindVen(text, 0);
    case SynAss::Customer:
      return env.FindCus(text, 0);
    case SynAss::None:
      break;
  }
  return {};
}

QString SynAssName(LedgerEnv& env, SynAss ass, const QString& itemClass, const QString& code) {
  switch (ass) {
    case SynAss::Dept:
      return basXDll::GetBmName(env, code);
    case SynAss::Person:
      return basXDll::GetGrName(env, code);
    case SynAss::Customer:
      return basXDll::GetCusName(env, code);
    case SynAss::Supplier:
      return basXDll::GetVenName(env, code);
    case SynAss::Project:
      return basXDll::GetXmName(env, itemClass, code);
    case SynAss::None:
      break;
  }
  return {};
}

SynCondResult CheckSynCond(LedgerEnv& env, const SynCondInput& in) {
  SynCondResult r;
  if (in.ass == SynAss::Project && in.itemClassText == QStringLiteral("无")) {
    r.refusal = kNoItemClass;
    return r;
  }
  QString code;
  const QString text = in.condText.trimmed();
  if (!text.isEmpty()) {
    // Text typed with no kind chosen cannot name anything, so the empty code leads to the refusal
    // below. Blank text skips this block and leaves the code empty without a refusal.
    code = in.ass == SynAss::None ? QString() : SynAssCode(env, in.ass, in.itemClass, text);
    if (code.isEmpty()) {
      r.refusal = kBadAssText;
      r.focusCond = true;
      return r;
    }
  }
  // A ledger deleted after it was listed has nothing to run on.
  if (!SynDefExists(env.Conn(), in.name)) {
    r.refusal = kDefGone;
    return r;
  }
  ZhQuery& q = r.query;
  q.includeUnposted = in.includeUnposted;
  q.startMonth = in.startMonth;
  q.endMonth = in.endMonth;
  q.assKind = in.ass;
  // The dialog may still hold a class from an earlier choice, so the query takes it only for the
  // project kind.
  q.itemClass = in.ass == SynAss::Project ? in.itemClass : QString();
  q.assCode = in.ass == SynAss::None ? QString() : code;
  q.assFixed = in.assFixed;
  q.quanDecimals = env.Options().QuanDecDgt();
  q.priceDecimals = env.Options().PriceDecDgt();
  // The texts of the month boxes are shown, not the month numbers: "2" and "5" give "月份：2-5".
  r.lblMonth = QStringLiteral("月份：") + in.startText + QLatin1Char('-') + in.endText;
  r.lblHeader = in.name;
  if (in.ass != SynAss::None) {
    r.lblAssInfo = QStringLiteral("辅助类型：") + AssText(in.ass);
    if (!in.itemClass.isEmpty()) r.lblAssInfo += QStringLiteral(" 项目大类：") + in.itemClassText;
    // The caption uses the resolved code, so text typed as a name appears as the item's name with
    // its code in brackets.
    r.lblAss1 = QStringLiteral("辅助项：") + SynAssName(env, in.ass, in.itemClass, q.assCode) +
                QStringLiteral("（") + q.assCode + QStringLiteral("）");
  }
  return r;
}

}  // namespace basSynDL
