// The stored definitions of the general multi-column ledgers (GL_bmulti):
// their list, one definition read whole, the checks a definition passes
// before it is written, its save and delete (each one transaction) and the
// columns the automatic build proposes. The definition and list windows
// only gather and show; every refusal is decided here. Database failures
// throw DbError.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class DbConnection;
class LedgerEnv;

namespace DlzStore {

// Output content of a column (GL_bmulti.is_f).
enum class OutFormat { Amount = 0, QuantityAmount = 1, ForeignAmount = 2, QuantityForeign = 3 };
// The analysed side of the after layout (GL_bmulti.bd / bC); none can be
// chosen in the window before a side was ever picked.
enum class Side { None, Debit, Credit };

// One analysis column, as a row of the definition grid.
struct Column {
  qint64 id = 0;       // i_id of the stored row, 0 while not stored
  bool debit = true;   // direction 借 (bd_c)
  QString code;        // account code of the column (cCodes)
  QString name;        // caption (cNames)
  bool amount = true;  // analysis way 金额 (bSingle); false 余额 (bDouble)
  OutFormat out = OutFormat::Amount;
  bool operator==(const Column&) const = default;
};

struct Definition {
  QString name;                 // cName (stored trimmed)
  QString remark;               // ctext as typed; stored Null when blank
  QString account;              // analysed account (cCode)
  bool inFront = false;         // bb_e: analysis columns in front of the balance
  Side side = Side::Debit;      // after layout only
  bool outputBalance = true;    // Byex: the front layout's choice; always true after
  std::vector<Column> columns;  // in inid order
};

// A row of the list window.
struct ListEntry {
  QString name;
  QString account;
  QString remark;  // "" for Null
  bool operator==(const ListEntry&) const = default;
};

// The texts of the grid cells and back.
QString DirectionText(bool debit);     // "借" / "贷"
QString WayText(bool amount);          // "金额" / "余额"
QString OutFormatText(OutFormat out);  // "金额" "数量金额" "外币金额" "数量外币"
// Anything but the first three texts reads as 数量外币.
OutFormat OutFormatOf(const QString& text);

// One entry per distinct name, read by name and column position, then
// ordered by analysed account (as text, ignoring case; equal accounts keep
// their name order).
std::vector<ListEntry> List(DbConnection& conn);
// The definition stored under the (trimmed) name; nullopt when it has no
// row any more.
std::optional<Definition> Load(DbConnection& conn, const QString& name);

// What a refused definition says and where the window puts the focus.
struct Refusal {
  enum class Focus { AddButton, Name, Grid };
  QString message;
  Focus focus = Focus::Grid;
  int row = -1;  // the column row at fault (0-based), -1 for none
};
// The checks of a save, in the order the window reports them: columns
// present, a name, the name not another definition's (`loadedName` is the
// name the definition was loaded under, "" when it is new), each column's
// code and caption typed, its code an account of the chart and not another
// column's, and in the after layout one direction and one analysis way for
// all columns with amounts only.
std::optional<Refusal> Check(DbConnection& conn, const Definition& def, const QString& loadedName);

// Writes the definition in one transaction: the rows of `loadedIds` (the
// ids as loaded or last saved) are deleted, one row per column is added in
// column order and its new id read back. On success `loadedIds` and the
// columns' ids hold the new ids; when anything fails nothing is written,
// `loadedIds` and `def` stay as they were (so a retry deletes the same old
// rows and makes no duplicate) and the DbError is thrown. Does not Check.
void Save(DbConnection& conn, Definition& def, std::vector<qint64>& loadedIds);
// Deletes every row of the (trimmed) name in one transaction; answers the
// number of rows deleted.
int Delete(DbConnection& conn, const QString& name);

// The accounts a ledger can analyse, "code name" by code: those with
// sub-accounts. Empty when the chart has none.
QStringList ParentAccountItems(DbConnection& conn);

// The columns of the automatic build: the accounts one grade below
// `account` in code order, each with the analysed account's direction
// (after layout: the chosen side's, when one is chosen), its name, 金额 and
// 金额; in the front layout, when there is any, first a column on the
// account itself on the opposite side, named `accountName`. No sub-account
// gives no column.
std::vector<Column> AutoColumns(LedgerEnv& env, const QString& account, const QString& accountName,
                                bool inFront, Side side);

}  // namespace DlzStore
