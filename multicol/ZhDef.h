// The comprehensive multi-column ledgers (综合多栏账) as one definition
// value: column groups with their sub-columns, calculated columns with their
// operands, the listed user-defined items and the ledger's auxiliary kind.
// Stored in GL_bMultiGroup; read by the loader, written whole by the saver
// in one transaction. Windows edit a copy and save it; the layout, the
// matching and the computation read it. Database failures throw DbError.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "multicol/DlColumns.h"

class DbConnection;

namespace basSynDL {

// At most this many of each, enforced by the definition windows.
inline constexpr int kMaxGroups = 5;
inline constexpr int kMaxCalcCols = 10;
inline constexpr int kMaxOperands = 4;
// A stored sub-column name (and an operand name made of one) keeps at most
// this many display bytes (a double-width character counts 2).
inline constexpr int kNameWidth = 40;

// The ledger's auxiliary kind (GL_bMultiGroup.cAss; None stored NULL).
enum class SynAss { None, Dept, Project, Customer, Supplier, Person };
QString AssText(SynAss a);  // "部门核算" … "个人往来"; "无" for None
// The stored text back; anything else reads as None.
SynAss AssOf(const QString& text);

// What an operand takes of its group or sub-column (cType 2 is_f).
enum class SynValue { Amount = 0, Quantity = 1, Foreign = 2 };

// A column group, or a calculated column (then only iGroupNum, cSubName,
// bDeleted and iBalAmtCol are used). Grid columns are 0 until laid out.
struct SynGroup {
  int iGroupNum = 0;
  QString cSubName;  // group name / calculated column name
  QString cCode;     // the group's account (核算科目)
  QString cDef;      // the group's user-defined item "01".."10", or ""
  bool bYe = false;  // the group outputs balance columns
  bool bDeleted = false;
  int iDebitTotalCol = 0;
  int iCreditTotalCol = 0;
  int iDirCol = 0;
  int iBalAmtCol = 0;  // the calculated column's own column, for a calculated column
  int iBalQtyCol = 0;
  int iBalFcCol = 0;
  int iBalRateCol = 0;
  int iBalPriceCol = 0;
};

// A sub-column of a group, or an operand of a calculated column (then
// iGroupNum is the calculated column's number, cCodes the operand's group
// number as text, iSubNum its position, cDef_name the operator that follows
// it, "" after the last, and is_f its SynValue).
struct SynSubCol {
  int iGroupNum = 0;
  QString cCodes;
  int iSubNum = 0;
  QString cNames;
  bool bd_c = false;     // debit side
  QString cAss_code;     // fixed auxiliary item of the ledger's kind, or ""
  QString cDef_name;     // value of the group's user item a line must carry, or ""
  int is_f = 0;          // basDLZ::DlOutput for a sub-column, SynValue for an operand
  bool bSingle = true;   // 金额 analysis: lines of its own side only
  bool bDouble = false;  // 余额 analysis: lines of both sides
  int iAmtCol = 0;
  int iQtyCol = 0;
  int iFcCol = 0;
  bool bSkipOpen = false;  // left out when the group's opening is summed

  basDLZ::DlOutput Output() const;
};

struct SynDef {
  QString name;    // cname (stored trimmed)
  QString remark;  // ctext; stored NULL when blank
  SynAss ass = SynAss::None;
  QString itemClass;  // cClass with a project kind, else ""
  std::vector<SynGroup> gGroups;
  std::vector<SynSubCol> gSubCols;  // by group number, then row number
  std::vector<SynGroup> gCalcCols;
  std::vector<SynSubCol> gCalcOps;       // by calculated column, then position
  std::array<bool, 10> gUserDefShown{};  // user item n listed, at n - 1

  // The group of number `groupNum` in gGroups, -1 when none.
  int GroupIndex(int groupNum) const;
};

// The display names of user items 1..10 from UserDef (cItemName, else
// cItem), at position n - 1. Positions without a row keep what they held.
void LoadUserDefNames(DbConnection& conn, std::array<QString, 10>& names);

// Reads definition `name` into `def` (its arrays replaced). False when the
// definition has no sub-column rows: the arrays are then empty and the
// listed items untouched.
bool LoadSynDef(DbConnection& conn, const QString& name, SynDef& def);

// The definition with removed groups and calculated columns (bDeleted)
// left out and everything numbered 1, 2, … without gaps: groups, each
// group's sub-columns, calculated columns, each one's operands (positions,
// the operands' group numbers following their groups, no operator after
// the last). Throws std::invalid_argument ("计算栏引用了已删除的栏目组！")
// when an operand names a group that is removed or unknown.
SynDef Renumbered(const SynDef& def);

// Writes `def` renumbered in one transaction: the rows of `loadedName`
// (the name it was loaded or last saved under, "" when new) are deleted and
// the new rows inserted, sub-columns, operands, listed items. On success
// `def` is the renumbered definition with its trimmed name; on failure
// nothing is written, `def` is unchanged and the error is thrown (DbError,
// std::invalid_argument as Renumbered).
void SaveSynDef(DbConnection& conn, SynDef& def, const QString& loadedName);

// Deletes every row of definition `name` in one transaction; answers the
// number of rows deleted.
int DeleteSynDef(DbConnection& conn, const QString& name);

// Whether definition `name` still has its first row (name, 1, 1, 1): a
// ledger deleted after it was listed has not.
bool SynDefExists(DbConnection& conn, const QString& name);

}  // namespace basSynDL
