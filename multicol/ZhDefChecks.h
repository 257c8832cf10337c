// The checks the comprehensive definition windows make, window-free: the
// definition's OK (name, duplicates, project class, a group at least), the
// limits of the group and calculated-column lists, a group's OK with the
// rows of its grid, and a calculated column's OK. Each answers the first
// refusal with its exact message (caption "提示信息") and where the focus
// goes, or nothing when accepted.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "multicol/ZhDef.h"

class DbConnection;

namespace basSynDL {

struct SynRefusal {
  enum class Focus {
    None,
    Name,
    ItemClass,
    GroupButton,
    Grid,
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
// 确定 of the group window: `group` as edited (its name and account),
// `editing` its index in gGroups when changing one (-1 when new), `rows`
// its grid, `firstLevel` the length of a first-level code.
std::optional<SynRefusal> CheckSynGroup(const SynDef& def, const SynGroup& group, int editing,
                                        const std::vector<SynGroupRow>& rows, int firstLevel);

// 确定 of the calculated-column window: its name, `editing` its index in
// gCalcCols (-1 when new), and the operator after its first operand.
std::optional<SynRefusal> CheckSynCalc(const SynDef& def, const QString& name, int editing,
                                       const QString& firstOperator);

}  // namespace basSynDL
