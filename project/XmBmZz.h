// 部门项目总账 (the department-project general ledger): what its condition
// window refuses and why, its grid of 27 columns in the two views (by
// department: 部门名称 then 项目名称; by project the other way round), which
// columns a book format and 累计 show, and how a row reads in the grid.
// The window gathers the conditions and shows the rows of XmBmZzQuery.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "books/YebAux.h"
#include "dept/DeptGeneral.h"
#include "project/XmBmZzQuery.h"

class LedgerEnv;

namespace mdlXmZ {

inline const QString kXmBmZZCaption = QStringLiteral("部门项目总账");
// The id of the saved widths and output settings in every run mode.
inline const QString kXmBmZZWidths = QStringLiteral("GL120305");
inline const QString kXmBmZZBook = QStringLiteral("XZB");  // saved conditions
inline const QString kByDept = QStringLiteral("按部门查");
inline const QString kByProject = QStringLiteral("按项目查");

// 确定 of the conditions: the class and account boxes' texts ("code name"),
// the department as typed (code or name; empty for all), whose name comes
// back in `deptName` once found. checkData asks whether the account holds
// anything (not for the saved-condition buttons). A refusal's focus 1 is
// the department box.
DeptGeneral::CondCheck CheckXmBmZZ(LedgerEnv& env, const QString& className, const QString& accountText,
                                   const QString& deptText, bool include, XmBmZzCond& out,
                                   QString* deptName = nullptr, bool checkData = true);

// ---- the grid ----------------------------------------------------------
// The project general ledgers' grid: an empty column, four key columns (a
// layout shows some of them), the twenty figure columns from column 5
// (directions, opening, the months' and the year's debit and credit,
// closing; quantity, foreign amount, amount) and two empty columns.
inline constexpr int kXmBmCols = 27;
inline constexpr int kXmBmFrozen = 5;
using KeyCaptions = std::array<QString, 4>;  // columns 1 to 4; empty: hidden

// The columns of a layout in a book format: captions, widths in twips (saved
// widths, one per column, replace the defaults except where the format or
// 累计 hides a column), alignments.
std::vector<basGrwl::AuxColumn> XmZzLayout(const KeyCaptions& keys, const QString& format, bool cumulative,
                                           const QList<qint16>* saved = nullptr);
// The column query: never the empty and the hidden key columns; quantity
// and foreign columns by the format; the year's columns only with 累计.
bool XmZzColumnAllowed(const KeyCaptions& keys, const QString& format, bool cumulative, int col);
// The export field types (7 quantity, 5 money, 10 text) of the 27 columns.
QList<int> XmBmFieldTypes();

// The cells of a row of one key (code, name) in columns `codeCol` and
// `codeCol` + 1; the total reads 合计 in the name column. On an account whose
// balance is on the credit side a level closing shows its quantity and
// foreign amount sign-reversed.
QStringList XmZzCells(const basGrwl::AuxBalanceRow& row, int codeCol, bool debitSide, int quanDecimals);

}  // namespace mdlXmZ
