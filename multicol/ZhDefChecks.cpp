// The comprehensive definition checks; see ZhDefChecks.h.
#include "multicol/ZhDefChecks.h"

#include <QSet>

#include "outside/DbConnection.h"

namespace basSynDL {

namespace {

using Focus = SynRefusal::Focus;

std::optional<SynRefusal> Refuse(const char* message, Focus focus = Focus::None, int row = -1) {
  return SynRefusal{QString::fromUtf8(message), focus, row};
}

int Live(const std::vector<SynGroup>& list) {
  int n = 0;
  for (const SynGroup& g : list) n += g.bDeleted ? 0 : 1;
  return n;
}

}  // namespace

std::optional<SynRefusal> CheckSynDef(DbConnection& conn, const SynDef& def, const QString& typedName,
                                      const QString& loadedName) {
  if (typedName.trimmed().isEmpty()) return Refuse("多栏账名称不能为空！", Focus::Name);
  // Names are stored trimmed, so the trimmed name is what may not repeat:
  // "综合 " would otherwise pass here and collide when saved.
  const QString name = typedName.trimmed();
  if (name != loadedName.trimmed() &&
      conn.Exists(QStringLiteral("SELECT 1 FROM GL_bMultiGroup WHERE cname = ?"), {name}))
    return Refuse("多栏账名称重复！", Focus::Name);
  if (def.ass == SynAss::Project && def.itemClass.isEmpty())
    return Refuse("请定义项目大类！", Focus::ItemClass);
  if (Live(def.gGroups) == 0) return Refuse("您至少定义一个栏目组！", Focus::GroupButton);
  return std::nullopt;
}

std::optional<SynRefusal> CanAddGroup(const SynDef& def) {
  if (Live(def.gGroups) >= kMaxGroups) return Refuse("您最多只能定义五组栏目！");
  return std::nullopt;
}

std::optional<SynRefusal> CanDeleteGroup(const SynDef& def, int groupIdx) {
  if (groupIdx < 0 || groupIdx >= int(def.gGroups.size())) return Refuse("请选择要删除的栏目！");
  const int num = def.gGroups[groupIdx].iGroupNum;
  for (const SynSubCol& op : def.gCalcOps) {
    bool calcLive = false;
    for (const SynGroup& c : def.gCalcCols)
      if (c.iGroupNum == op.iGroupNum && !c.bDeleted) calcLive = true;
    if (calcLive && op.cCodes.toInt() == num) return Refuse("栏目组已在计算栏中使用，不能删除！");
  }
  return std::nullopt;
}

std::optional<SynRefusal> CanAddCalc(const SynDef& def) {
  if (Live(def.gGroups) == 0) return Refuse("请先定义栏目组！");
  if (Live(def.gCalcCols) >= kMaxCalcCols) return Refuse("您最多只能定义十组计算栏！");
  return std::nullopt;
}

std::optional<SynRefusal> CanChangeCalc(const SynDef& def) {
  if (Live(def.gGroups) == 0) return Refuse("请先定义栏目组！");
  return std::nullopt;
}

std::optional<SynRefusal> CheckSynGroup(const SynDef& def, const SynGroup& group, int editing,
                                        const std::vector<SynGroupRow>& rows, int firstLevel) {
  if (rows.empty()) return Refuse("请定义子栏目！", Focus::Grid);
  // The rows as the grid checks each when the cursor leaves it.
  QSet<QString> keys, names;
  for (int r = 0; r < int(rows.size()); ++r) {
    const SynGroupRow& row = rows[r];
    if (row.code.trimmed().isEmpty()) return Refuse("科目编码必须输入！", Focus::Grid, r);
    if (row.name.trimmed().isEmpty()) return Refuse("栏目名称必须输入！", Focus::Grid, r);
    const QString key = row.code.trimmed() + QLatin1Char(' ') + row.assCode.trimmed() + QLatin1Char(' ') +
                        row.defValue.trimmed();
    if (keys.contains(key)) return Refuse("科目+辅助项+自定义项不能重复！", Focus::Grid, r);
    if (names.contains(row.name.trimmed())) return Refuse("栏目名称不能相同！", Focus::Grid, r);
    keys.insert(key);
    names.insert(row.name.trimmed());
  }
  const QString name = group.cSubName.trimmed();
  if (name.isEmpty()) return Refuse("栏目组名称不能为空！", Focus::GroupName);
  for (int i = 0; i < int(def.gGroups.size()); ++i)
    if (i != editing && !def.gGroups[i].bDeleted && def.gGroups[i].cSubName == name)
      return Refuse("栏目组名称不能相同！", Focus::GroupName);
  const QString first = group.cCode.left(firstLevel);
  for (int i = 0; i < int(def.gGroups.size()); ++i)
    if (i != editing && !def.gGroups[i].bDeleted && def.gGroups[i].cCode.left(firstLevel) == first)
      return Refuse("栏目组之间的核算科目不能有相同的一级科目！", Focus::GroupAccount);
  for (int r = 0; r < int(rows.size()); ++r)
    if (rows[r].code.trimmed().left(firstLevel) != first)
      return Refuse("栏目科目必须是核算科目的下级或同级科目！", Focus::Grid, r);
  return std::nullopt;
}

std::optional<SynRefusal> CheckSynCalc(const SynDef& def, const QString& name, int editing,
                                       const QString& firstOperator) {
  if (name.trimmed().isEmpty()) return Refuse("计算栏名称不能为空！", Focus::CalcName);
  for (int i = 0; i < int(def.gCalcCols.size()); ++i)
    if (i != editing && !def.gCalcCols[i].bDeleted && def.gCalcCols[i].cSubName == name.trimmed())
      return Refuse("计算栏名称不能重复！", Focus::CalcName);
  if (firstOperator.trimmed().isEmpty()) return Refuse("至少要有一个计算公式！", Focus::FirstOperator);
  return std::nullopt;
}

}  // namespace basSynDL
