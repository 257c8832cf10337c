// The project multi-column ledger (项目多栏明细账): one project's lines on the
// sub-accounts of one parent account, optionally for one department, run
// by the multi-column engine in its project mode. What its condition
// window and its print window list and refuse, the saved condition "XMD"
// and the engine's query; the windows show and print the rows.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "dept/DeptGeneral.h"
#include "dept/DeptMulti.h"
#include "multicol/DlEngine.h"
#include "outside/LedgerRecords.h"

class LedgerEnv;

namespace XmDl {

inline const QString kCaption = QStringLiteral("提示信息");
inline const QString kFunc = QStringLiteral("GL120406");
inline const QString kPrnFunc = QStringLiteral("GL120502");
inline const QString kBook = QStringLiteral("XMD");
inline const QString kName = QStringLiteral("项目多栏明细账");
inline const QString kPrnName = QStringLiteral("打印项目多栏账");
// The summary options' book name.
inline const QString kDigestBook = QStringLiteral("项目多栏式明细账");
inline const QString kNoClass = QStringLiteral("没有定义项目大类，不能查询项目多栏明细账！");
inline const QString kNoPrnClass = QStringLiteral("没有定义项目大类，不能打印项目多栏明细账！");
inline const QString kNoAccounts = QStringLiteral("无对应的项目核算科目，请重新选择！");

struct DlCond {
  QString itemClass;    // citem_class
  QString account;      // the parent account analysed
  QString accountText;  // "code name" as the list shows it
  DeptGeneral::DeptChoice item;  // the project (code, name); the print may leave it empty
  DeptGeneral::DeptChoice dept;  // empty: every department
  int m1 = 1, m2 = 1;
  bool include = false;
  bool amount = false;  // 金额分析; false: 余额分析
};

// The parent accounts, one grade up, of the class's accounts with project
// accounting, each once, as "code name" by code. Throws DbError.
QStringList ParentAccounts(LedgerEnv& env, const QString& itemClass);
// Whether the department box is open: one of the class's project accounts
// under `accounts` (codes or "code name" entries) keeps departments too.
// Throws DbError.
bool DeptOpen(LedgerEnv& env, const QString& itemClass, const QStringList& accounts);

// What a check is for: 确认 of the condition window (the project is
// required), 增加 / 保存 of a saved condition (the same with their own
// texts), or 打印 / 预览 (the project may be left empty: every project).
enum class CheckFor { Confirm, Save, Print };
// The check of the boxes. Focus 1 the department box, 2 the project box,
// 3 the class list. `out` receives the conditions of the boxes.
DeptGeneral::CondCheck Check(LedgerEnv& env, const QString& itemClass, const QString& accountText,
                             const QString& itemText, const QString& deptText, bool include, CheckFor what,
                             DlCond& out);

// The eight entries of a saved condition; `endAccount`: the account is an
// end account (stored with "=", else "like" and a trailing "*").
QList<CondItem> Items(const DlCond& c, bool endAccount);
// The saved condition of the entries (a later entry of a number wins).
DeptMulti::DlSaved FromItems(const QList<CondItem>& items);

basDLZ::DlQuery Query(const DlCond& c);

// The window's caption of the months: "月份：" + first - last month text.
QString MonthCaption(LedgerEnv& env, const DlCond& c);

}  // namespace XmDl
