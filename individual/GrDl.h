// The individual multi-column detail ledger (个人多栏明细账): one person's
// lines on the sub-accounts of one parent account, run by the multi-column
// engine keyed by the person. What its condition window lists and refuses
// and its saved condition "GMD"; the department's multi-column window
// shows the rows in its person mode.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "dept/DeptMulti.h"
#include "outside/LedgerRecords.h"

class LedgerEnv;

namespace GrDl {

inline const QString kFunc = QStringLiteral("GL100205");
inline const QString kBook = QStringLiteral("GMD");
inline const QString kName = QStringLiteral("个人多栏明细账");
inline const QString kCaption = QStringLiteral("个人往来_多栏明细账");
inline const QString kNoAccounts = QStringLiteral("无个人往来科目，不能查询个人多栏明细账！");

// The person's book: "GL100205", the print key "GrDl", the summary book
// "个人多栏式明细账", the engine's person mode.
const DeptMulti::DlBook& PersonBook();

// The parent accounts, one grade up, of the accounts with person
// accounting, each once, as "code name" by code. Throws DbError.
QStringList ParentAccounts(LedgerEnv& env);

// The check of 确认 (forSave false: the department and person, then
// whether the person has balances or movements on the account) and of 增加
// / 保存 (forSave: the boxes only). Focus 1 the department box, 2 the
// person box, 3 the account list. `out` receives the conditions.
DeptGeneral::CondCheck Check(LedgerEnv& env, const QString& accountText, const QString& deptText,
                             const QString& personText, bool include, bool forSave, DeptMulti::DlCond& out);

// The seven entries of a saved condition: 科目, 部门, 个人, 起始月, 终止月,
// 分析方向 ("余额" or "金额"), 是否包含未记账; `endAccount`: stored with "=",
// else "like" and a trailing "*".
QList<CondItem> Items(const DeptMulti::DlCond& c, bool endAccount);
// The saved condition of the entries (a later entry of a number wins).
DeptMulti::DlSaved FromItems(const QList<CondItem>& items);

}  // namespace GrDl
