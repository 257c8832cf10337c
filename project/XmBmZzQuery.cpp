// 部门项目总账's rows; see XmBmZzQuery.h.
#include "project/XmBmZzQuery.h"

#include "outside/LedgerEnv.h"

namespace mdlXmZ {

// Builds one balance query from the conditions and lets the balance stage read, group and total
// the rows. The two views differ here in the order of the two keys and in the subtotal text.
// LoadXmBmZz does no work of its own beyond handing that query on.
basGrwl::AuxQuery XmBmZzQuery(const XmBmZzCond& c, XmBmView view) {
  using basGrwl::AuxKey;
  using basGrwl::AuxWhere;
  basGrwl::AuxQuery q;
  const bool byDept = view == XmBmView::ByDept;
  if (byDept)
    q.keySet.keys = {AuxKey::Department(), AuxKey::ProjectItem(c.itemClass.trimmed())};
  else
    q.keySet.keys = {AuxKey::ProjectItem(c.itemClass.trimmed()), AuxKey::Department()};
  // The single subtotal closes a group of the first key, so its text must change together with the
  // key order above.
  q.keySet.subtotalLevels = 1;
  q.keySet.subtotalTexts[0] = byDept ? kDeptSubtotal : kProjectSubtotal;
  q.keySet.totalText = kTotal;
  q.account = c.account.trimmed();
  // A line of a person belongs to the individual books.
  q.where.push_back({QStringLiteral("cperson_id"), AuxWhere::Op::IsNull, {}});
  if (!c.dept.trimmed().isEmpty())
    q.where.push_back({QStringLiteral("cdept_id"), AuxWhere::Op::CodeAndSubs, c.dept.trimmed()});
  if (!c.projects.isEmpty()) {
    AuxWhere w{QStringLiteral("citem_id"), AuxWhere::Op::In, {}};
    w.values = c.projects;
    q.where.push_back(w);
  }
  q.startMonth = c.m1;
  q.endMonth = c.m2;
  q.includeUnposted = c.include;
  return q;
}

std::vector<basGrwl::AuxBalanceRow> LoadXmBmZz(LedgerEnv& env, const XmBmZzCond& c, XmBmView view) {
  return basGrwl::LoadYeb(env, XmBmZzQuery(c, view));
}

}  // namespace mdlXmZ
