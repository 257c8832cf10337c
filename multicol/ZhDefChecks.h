// The checks the comprehensive definition windows make, window-free: the
// definition's OK (name, duplicates, project class, a group at least), the
// limits of the group and calculated-column lists, a group's OK with the
// rows of its grid, and a calculated column's OK. Each answers the first
// refusal with its exact message (caption "提示信息") and where the focus
// goes, or nothing when accepted.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "multicol/ZhConditions.h"
#include "multicol/ZhDef.h"

class DbConnection;
class DbRecordset;
class LedgerEnv;

namespace basSynDL {

struct SynRefusal {
  enum class Focus {
    None,
    Name,
    ItemClass,
    GroupButton,
    Grid,
    GridName,  // the grid row's 栏目名称
    GroupName,
    GroupAccount,
    CalcName,
    FirstOperator
  };
  QString message;
  Focus focus = Focus::None;
  int row = -1;  // the grid row at fault, -1 for none
  bool operator==(const SynRefusal&) const = default;
};

// 确定 of the definition window. `typedName` is the name as typed (it is
// stored and compared trimmed), `loadedName` the name it was loaded under
// ("" when new).
std::optional<SynRefusal> CheckSynDef(DbConnection& conn, const SynDef& def, const QString& typedName,
                                      const QString& loadedName);

// 增加 of the ledger list: a definition needs a chart of accounts.
std::optional<SynRefusal> CanDefine(DbConnection& conn);
// The list commands of the definition window.
std::optional<SynRefusal> CanAddGroup(const SynDef& def);
// Group `groupIdx` (in gGroups) may go unless an operand uses it.
std::optional<SynRefusal> CanDeleteGroup(const SynDef& def, int groupIdx);
std::optional<SynRefusal> CanAddCalc(const SynDef& def);
// Modify or delete of a calculated column needs a group first.
std::optional<SynRefusal> CanChangeCalc(const SynDef& def);

// One row of a group's grid as typed.
struct SynGroupRow {
  QString code, assCode, defValue, name;
};
// The check of grid row `r` when the cursor leaves it: its account and
// name given, its key (account, auxiliary item, user value) and its name
// unique among the other rows.
std::optional<SynRefusal> CheckSynGroupRow(const std::vector<SynGroupRow>& rows, int r);
// 确定 of the group window: `group` as edited (its name and account),
// `editing` its index in gGroups when changing one (-1 when new), `rows`
// its grid, `firstLevel` the length of a first-level code.
std::optional<SynRefusal> CheckSynGroup(const SynDef& def, const SynGroup& group, int editing,
                                        const std::vector<SynGroupRow>& rows, int firstLevel);

// 确定 of the calculated-column window: its name, `editing` its index in
// gCalcCols (-1 when new), and the operator after its first operand.
std::optional<SynRefusal> CheckSynCalc(const SynDef& def, const QString& name, int editing,
                                       const QString& firstOperator);

// ---- what calculated columns use -------------------------------------------
// The operand text of a sub-column: group name, "_", column name, cut to
// kNameWidth display bytes.
QString SynColumnOperand(const QString& groupName, const QString& columnName);
// The operand texts a calculated column offers, group by group (removed
// ones left out): each sub-column, then the group's 借合计, 贷合计, 余额.
QStringList SynOperandTexts(const SynDef& def);
// The number of the first live group, in group order, whose name begins
// operand `text`; 0 when none does.
int SynOperandGroup(const SynDef& def, const QString& text);
// Whether an operand of a live calculated column takes group `groupIdx`
// (in gGroups): its name may then not change, nor the group go.
bool SynGroupInUse(const SynDef& def, int groupIdx);
// Whether an operand names column `columnName` of group `groupIdx`: the
// column may then be neither edited nor deleted.
bool SynColumnInUse(const SynDef& def, int groupIdx, const QString& columnName);

// ---- the cells of a group's grid ---------------------------------------------
// A sub-column's name from its cells: the account's name, then "_" and the
// auxiliary item's name when there is one, then "_" and the user value.
QString SynColumnName(LedgerEnv& env, SynAss ass, const QString& itemClass, const SynGroupRow& row);

enum class SynCell { Code, Ass, Def, Name };
// A cell edited in the group window's grid: the refusal (the editor stays
// open), or the text the cell keeps and the rebuilt column name.
struct SynCellOutcome {
  std::optional<SynRefusal> refusal;
  QString text;
  std::optional<QString> columnName;  // the row's new 栏目名称, when the edit rebuilds it
};
// `row` holds the row's cells with the edited cell's new text; `groupCode`
// is the group's account. Database failures throw DbError.
SynCellOutcome CheckSynCell(LedgerEnv& env, const SynDef& def, const QString& groupCode, SynCell cell,
                            const SynGroupRow& row);

// The values of user item `zdyId` (UserDefine.cID) for its reference: those
// containing the trimmed `typed`, or every value when none does. A snapshot
// recordset with the column cValue.
std::unique_ptr<DbRecordset> SynUserValues(DbConnection& conn, const QString& zdyId, const QString& typed);

}  // namespace basSynDL
