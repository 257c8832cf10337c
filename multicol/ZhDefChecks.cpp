// The comprehensive definition checks; see ZhDefChecks.h.
#include "multicol/ZhDefChecks.h"

#include "bookframe/basXDll.h"
#include "outside/DbConnection.h"
#include "outside/DbLike.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace basSynDL {

namespace {

using Focus = SynRefusal::Focus;

// The result is already an optional, so a check can return it directly. A row of -1 means no grid
// row is at fault.
std::optional<SynRefusal> Refuse(const char* message, Focus focus = Focus::None, int row = -1) {
  return SynRefusal{QString::fromUtf8(message), focus, row};
}

// Removed entries stay in the list, marked bDeleted, until Renumbered drops them on saving. Limits
// and "none defined" tests must therefore use this count and not size().
int Live(const std::vector<SynGroup>& list) {
  int n = 0;
  for (const SynGroup& g : list) n += g.bDeleted ? 0 : 1;
  return n;
}

// The operands of the calculated columns that are not being removed.
std::vector<const SynSubCol*> LiveOperands(const SynDef& def) {
  // The pointers refer into def.gCalcOps and hold only as long as that vector is not changed.
  std::vector<const SynSubCol*> out;
  for (const SynSubCol& op : def.gCalcOps)
    for (const SynGroup& c : def.gCalcCols)
      if (c.iGroupNum == op.iGroupNum && !c.bDeleted) {
        out.push_back(&op);
        // Stopping at the first match keeps an operand from being listed twice.
        break;
      }
  return out;
}

// Two rows may share an account as long as the auxiliary item or the user value differs: "6602"
// with item "01" and "6602" with item "02" have different keys.
QString RowKey(const SynGroupRow& row) {
  return row.code.trimmed() + QLatin1Char(' ') + row.assCode.trimmed() + QLatin1Char(' ') +
         row.defValue.trimmed();
}

// Row `r` of a group's grid against the rows before `limit`.
std::optional<SynRefusal> RowRefusal(const std::vector<SynGroupRow>& rows, int r, int limit) {
  // The limit decides which of two equal rows is blamed. CheckSynGroup passes r, so only the later
  // one is refused; CheckSynGroupRow passes the full size, so a row is also compared with those
  // below it. Empty cells are refused first, so blank rows are not reported as duplicates.
  const SynGroupRow& row = rows[r];
  if (row.code.trimmed().isEmpty()) return Refuse("科目编码必须输入！", Focus::Grid, r);
  if (row.name.trimmed().isEmpty()) return Refuse("栏目名称必须输入！", Focus::GridName, r);
  for (int o = 0; o < limit; ++o)
    if (o != r && RowKey(rows[o]) == RowKey(row))
      return Refuse("科目+辅助项+自定义项不能重复！", Focus::Grid, r);
  for (int o = 0; o < limit; ++o)
    if (o != r && rows[o].name.trimmed() == row.name.trimmed())
      return Refuse("栏目名称不能相同！", Focus::GridName, r);
  return std::nullopt;
}

}  // namespace

std::optional<SynRefusal> CheckSynGroupRow(const std::vector<SynGroupRow>& rows, int r) {
  // A row index outside the grid, such as -1 for no current row, counts as nothing to check.
  if (r < 0 || r >= int(rows.size())) return std::nullopt;
  return RowRefusal(rows, r, int(rows.size()));
}

std::optional<SynRefusal> CheckSynDef(DbConnection& conn, const SynDef& def, const QString& typedName,
                                      const QString& loadedName) {
  if (typedName.trimmed().isEmpty()) return Refuse("多栏账名称不能为空！", Focus::Name);
  // Names are stored trimmed, so the trimmed name is what may not repeat:
  // "综合 " would otherwise pass here and collide when saved.
  const QString name = typedName.trimmed();
  // An unchanged name skips the lookup, because the definition's own stored rows would match it. A
  // new definition has an empty loadedName and is always looked up.
  if (name != loadedName.trimmed() &&
      conn.Exists(QStringLiteral("SELECT 1 FROM GL_bMultiGroup WHERE cname = ?"), {name}))
    return Refuse("多栏账名称重复！", Focus::Name);
  if (def.ass == SynAss::Project && def.itemClass.isEmpty())
    return Refuse("请定义项目大类！", Focus::ItemClass);
  if (Live(def.gGroups) == 0) return Refuse("您至少定义一个栏目组！", Focus::GroupButton);
  return std::nullopt;
}

std::optional<SynRefusal> CanDefine(DbConnection& conn) {
  if (!conn.Exists(QStringLiteral("SELECT 1 FROM code")))
    return Refuse("没有定义会计科目，不能定义综合多栏账！");
  return std::nullopt;
}

std::optional<SynRefusal> CanAddGroup(const SynDef& def) {
  // Only live groups count, so removing one of five makes room for another before the definition
  // is saved.
  if (Live(def.gGroups) >= kMaxGroups) return Refuse("您最多只能定义五组栏目！");
  return std::nullopt;
}

std::optional<SynRefusal> CanDeleteGroup(const SynDef& def, int groupIdx) {
  if (groupIdx < 0 || groupIdx >= int(def.gGroups.size())) return Refuse("请选择要删除的栏目！");
  // Refusing here keeps every operand on a live group. Otherwise Renumbered would throw when the
  // definition is saved.
  if (SynGroupInUse(def, groupIdx)) return Refuse("栏目组已在计算栏中使用，不能删除！");
  return std::nullopt;
}

std::optional<SynRefusal> CanAddCalc(const SynDef& def) {
  // Operands are taken from groups, so a calculated column needs at least one live group to choose
  // from.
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
  // A group without rows is refused because SaveSynDef stores a group only through its
  // sub-columns.
  if (rows.empty()) return Refuse("请定义子栏目！", Focus::Grid);
  // The rows as the grid checks each when the cursor leaves it, each
  // against the rows before it.
  for (int r = 0; r < int(rows.size()); ++r)
    if (auto refusal = RowRefusal(rows, r, r)) return refusal;
  const QString name = group.cSubName.trimmed();
  if (name.isEmpty()) return Refuse("栏目组名称不能为空！", Focus::GroupName);
  // `editing` is the position in gGroups of the group being changed, which must not collide with
  // itself. A value outside the list, such as -1, compares with every live group.
  for (int i = 0; i < int(def.gGroups.size()); ++i)
    if (i != editing && !def.gGroups[i].bDeleted && def.gGroups[i].cSubName == name)
      return Refuse("栏目组名称不能相同！", Focus::GroupName);
  // Accounts are compared by their leading firstLevel characters. With a length of 4, groups on
  // "660201" and "660305" may stand together, while "660201" and "6602" may not, both starting
  // with "6602".
  const QString first = group.cCode.left(firstLevel);
  for (int i = 0; i < int(def.gGroups.size()); ++i)
    if (i != editing && !def.gGroups[i].bDeleted && def.gGroups[i].cCode.left(firstLevel) == first)
      return Refuse("栏目组之间的核算科目不能有相同的一级科目！", Focus::GroupAccount);
  // Only the first-level code is compared. For a group on "660201" and a length of 4, a row
  // "660202" passes and "660105" is refused.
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
  // Only the first operator is tested; an empty one would mean that no second operand is joined to
  // the first.
  if (firstOperator.trimmed().isEmpty()) return Refuse("至少要有一个计算公式！", Focus::FirstOperator);
  return std::nullopt;
}

// This text is both offered for choice and compared later, so it must be built the same way
// everywhere. With a limit of 40, a group name of ten double-width characters takes 20 and the
// underscore 1, leaving 19 for the column name.
QString SynColumnOperand(const QString& groupName, const QString& columnName) {
  return LedgerEnv::LeftByWidth(groupName + QLatin1Char('_') + columnName, kNameWidth);
}

QStringList SynOperandTexts(const SynDef& def) {
  QStringList out;
  for (const SynGroup& g : def.gGroups) {
    if (g.bDeleted) continue;
    // Each live group gives its own sub-columns first and then its three totals. A group "费用" with
    // the column "工资" gives 费用_工资, 费用借合计, 费用贷合计 and 费用余额.
    for (const SynSubCol& s : def.gSubCols)
      if (s.iGroupNum == g.iGroupNum) out << SynColumnOperand(g.cSubName, s.cNames);
    out << g.cSubName + QStringLiteral("借合计") << g.cSubName + QStringLiteral("贷合计")
        << g.cSubName + QStringLiteral("余额");
  }
  return out;
}

int SynOperandGroup(const SynDef& def, const QString& text) {
  // The first group in order wins when one group's name begins another's.
  for (const SynGroup& g : def.gGroups)
    if (!g.bDeleted && !g.cSubName.isEmpty() && text.startsWith(g.cSubName)) return g.iGroupNum;
  // Zero can stand for "no group" because Renumbered numbers groups from 1.
  return 0;
}

// Operands name their group by number, so renaming a group does not affect this test. Operands of
// removed calculated columns no longer hold a group.
bool SynGroupInUse(const SynDef& def, int groupIdx) {
  if (groupIdx < 0 || groupIdx >= int(def.gGroups.size())) return false;
  const int num = def.gGroups[groupIdx].iGroupNum;
  for (const SynSubCol* op : LiveOperands(def))
    if (op->cCodes.toInt() == num) return true;
  return false;
}

bool SynColumnInUse(const SynDef& def, int groupIdx, const QString& columnName) {
  if (groupIdx < 0 || groupIdx >= int(def.gGroups.size())) return false;
  const SynGroup& g = def.gGroups[groupIdx];
  // The operand keeps the joined, shortened text and no sub-column number. The same text is
  // rebuilt here, so the caller must pass the name the column had when the operand was chosen.
  const QString text = SynColumnOperand(g.cSubName, columnName.trimmed());
  for (const SynSubCol* op : LiveOperands(def))
    if (op->cCodes.toInt() == g.iGroupNum && op->cNames == text) return true;
  return false;
}

// The parts are joined with underscores in the order account, auxiliary item, user value, and
// empty parts leave no underscore behind. An item code without a name is left out as well. The
// result is not shortened here; Renumbered does that on saving.
QString SynColumnName(LedgerEnv& env, SynAss ass, const QString& itemClass, const SynGroupRow& row) {
  QString name = env.GetKmName(row.code.trimmed());
  if (!row.assCode.trimmed().isEmpty()) {
    const QString assName = SynAssName(env, ass, itemClass, row.assCode);
    if (!assName.isEmpty()) name += QLatin1Char('_') + assName;
  }
  if (!row.defValue.trimmed().isEmpty()) name += QLatin1Char('_') + row.defValue.trimmed();
  return name;
}

SynCellOutcome CheckSynCell(LedgerEnv& env, const SynDef& def, const QString& groupCode, SynCell cell,
                            const SynGroupRow& row) {
  SynCellOutcome out;
  // The copy takes the resolved code in place of the typed text, so the proposed column name is
  // built from what was found, while the caller's row stays as typed.
  SynGroupRow named = row;
  switch (cell) {
    case SynCell::Code: {
      const QString typed = row.code.trimmed();
      if (typed.isEmpty()) return {Refuse("科目编码必须输入！"), {}, {}};
      const QString code = env.FindKm(typed);
      if (code.isEmpty()) return {Refuse("科目编码输入错误！"), {}, {}};
      // A single blank is an answer of its own from the lookup, distinct from "not found". It must
      // not be trimmed before this test, or the user would get the wrong message.
      if (code == QLatin1String(" ")) return {Refuse("请选择一具体科目！"), {}, {}};
      // The account found, not the text typed: a name typed in the cell
      // has no first-level code of its own.
      const int first = env.GradeLen(0);
      if (code.left(first) != groupCode.trimmed().left(first))
        return {Refuse("栏目科目必须是核算科目的下级或同级科目！"), {}, {}};
      out.text = code;
      named.code = code;
      // An item typed while the ledger has no auxiliary kind names nothing:
      // the column keeps the name it has.
      if (row.assCode.trimmed().isEmpty() || def.ass != SynAss::None)
        out.columnName = SynColumnName(env, def.ass, def.itemClass, named);
      return out;
    }
    case SynCell::Ass: {
      const QString typed = row.assCode.trimmed();
      // Clearing the item is allowed: out.text stays empty and the column name is rebuilt without
      // the item.
      if (!typed.isEmpty()) {
        const QString code = SynAssCode(env, def.ass, def.itemClass, typed);
        // The messages are indexed by the SynAss value, so their order must follow the enum: None,
        // Dept, Project, Customer, Supplier, Person. Reordering or extending the enum means
        // changing this table too.
        static const char* const kBad[] = {"",           "部门非法！",   "项目非法！",
                                           "客户非法！", "供应商非法！", "个人非法！"};
        if (code.isEmpty()) return {Refuse(kBad[int(def.ass)]), {}, {}};
        // Departments alone must be at the lowest level; the other kinds are accepted once a code
        // is found.
        if (def.ass == SynAss::Dept && !basXDll::IsBmEnd(env, code))
          return {Refuse("必须输入末级部门！"), {}, {}};
        out.text = code;
        named.assCode = code;
      }
      // The name starts with the account's name, so without an account none is proposed.
      if (!row.code.trimmed().isEmpty()) out.columnName = SynColumnName(env, def.ass, def.itemClass, named);
      return out;
    }
    case SynCell::Def:
      // The value is passed on as typed, with no lookup, and only the proposed name is renewed.
      out.text = row.defValue;
      if (!row.code.trimmed().isEmpty()) out.columnName = SynColumnName(env, def.ass, def.itemClass, named);
      return out;
    case SynCell::Name:
      if (row.name.trimmed().isEmpty()) return {Refuse("栏目名称必须输入！"), {}, {}};
      out.text = row.name;
      return out;
  }
  return out;
}

// The typed text narrows the list but never empties it: when nothing contains it, all values of
// the item are returned, as for blank text.
std::unique_ptr<DbRecordset> SynUserValues(DbConnection& conn, const QString& zdyId, const QString& typed) {
  const QString all = QStringLiteral("SELECT cValue FROM UserDefine WHERE cID = ? ORDER BY cValue");
  const QString filter = typed.trimmed();
  if (!filter.isEmpty()) {
    // The typed text is matched as it is: its own % and _ are no wildcards.
    auto rs = conn.OpenRecordset(QStringLiteral("SELECT cValue FROM UserDefine WHERE cID = ? AND ") +
                                     DbLike::ContainsSql(QStringLiteral("cValue"), filter) +
                                     QStringLiteral(" ORDER BY cValue"),
                                 dbOpenSnapshot, {zdyId, DbLike::ContainsPattern(filter)});
    // Testing Eof does not move the recordset, so the caller receives it still on its first row.
    if (!rs->Eof()) return rs;
  }
  return conn.OpenRecordset(all, dbOpenSnapshot, {zdyId});
}

}  // namespace basSynDL
