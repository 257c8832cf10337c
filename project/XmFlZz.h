// 项目分类总账 (the project category general ledger) and its detail: what the
// condition window refuses and why, and the check of 详细. Their grids are
// the project general ledgers' (XmZzLayout, layout kinds 6 and 7).
#pragma once

#include <QString>

#include "dept/DeptGeneral.h"
#include "project/XmFlZzQuery.h"

class LedgerEnv;

namespace mdlXmZ {

inline const QString kXmFLZZCaption = QStringLiteral("项目分类总账");
inline const QString kXmFLZZ2Caption = QStringLiteral("项目分类总账(详细)");
// The ids of the saved widths and output settings in every run mode.
inline const QString kXmFLZZWidths = QStringLiteral("GL120304");
inline const QString kXmFLZZ2Widths = QStringLiteral("GL1203041");
inline const QString kXmFLZZBook = QStringLiteral("XZF");  // saved conditions
inline const QString kPickCategory = QStringLiteral("请选择一个项目分类!");

// 确定 of the conditions: the class and account boxes' texts, the level
// range. checkData asks whether the account holds anything.
DeptGeneral::CondCheck CheckXmFLZZ(LedgerEnv& env, const QString& className, const QString& accountText,
                                   bool include, int levelFrom, int levelTo, XmFlZzCond& out,
                                   bool checkData = true);

// The category 详细 opens: the code of a line, or empty (kPickCategory) for
// a heading row (row < 0), the total or a row out of range.
QString CategoryOfRow(const std::vector<basGrwl::AuxBalanceRow>& rows, int row);

}  // namespace mdlXmZ
