// 部门项目总账 (the department-project general ledger): what its condition
// window refuses and why, its grid of 27 columns in the two views (by
// department: 部门名称 then 项目名称; by project the other way round), which
// columns a book format and 累计 show, and how a row reads in the grid.
// The window gathers the conditions and shows the rows of XmBmZzQuery.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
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
inline constexpr int kXmBmCols = 27;
inline constexpr int kXmBmFrozen = 5;

// The columns of a view in a book format: captions, widths in twips (saved
// widths, one per column, replace the defaults except where the format or
// 累计 hides a column), alignments.
std::vector<basGrwl::AuxColumn> XmBmZzLayout(XmBmView view, const QString& format, bool cumulative,
                                             const QList<qint16>* saved = nullptr);
// The column query: never the empty and the code columns; quantity and
// foreign columns by the format; the year's columns only with 累计.
bool XmBmColumnAllowed(const QString& format, bool cumulative, int col);
// The export field types (7 quantity, 5 money, 10 text) of the 27 columns.
QList<int> XmBmFieldTypes();

// The 27 cells of a row: keys in columns 1 to 4 (a subtotal shows its
// group's name and its text in column 4, the total 合计 there), directions
// and figures from column 5. On an account whose balance is on the credit
// side a level closing shows its quantity and foreign amount sign-reversed.
QStringList XmBmCells(const basGrwl::AuxBalanceRow& row, bool debitSide, int quanDecimals);

}  // namespace mdlXmZ
