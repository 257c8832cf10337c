// The department multi-column ledger (部门多栏明细账): one department's lines
// on the sub-accounts of one parent account, run by the multi-column engine
// keyed by department. What its condition window lists and refuses, the
// saved condition "BMD" and the engine's query; the window shows the rows.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "dept/DeptGeneral.h"
#include "multicol/DlColumns.h"
#include "multicol/DlEngine.h"
#include "outside/LedgerRecords.h"

class LedgerEnv;

namespace DeptMulti {

inline const QString kCaption = QStringLiteral("提示信息");
inline const QString kFunc = QStringLiteral("GL110204");
inline const QString kBook = QStringLiteral("BMD");
inline const QString kName = QStringLiteral("部门多栏明细账");
// The summary options' book name.
inline const QString kDigestBook = QStringLiteral("部门多栏式明细账");
inline const QString kNoAccounts = QStringLiteral("无部门核算科目，不能查询部门多栏明细账！");

// What differs between the multi-column ledgers one key narrows (the
// department's, the person's): names, function, print and summary keys,
// and the engine's mode.
struct DlBook {
  QString name;        // the window's caption and registered name
  QString func;        // the function id, which also keys the saved widths
  QString printKey;    // "BmDl", "GrDl"
  QString digestBook;  // the summary options' book name
  QString heading;     // the title over the grid
  basDLZ::DlMode mode = basDLZ::DlMode::Dept;
};
// The department multi-column ledger's.
const DlBook& DeptBook();

struct DlCond {
  QString account;      // the parent account analysed
  QString accountText;  // "code name" as the list shows it
  DeptGeneral::DeptChoice dept;
  DeptGeneral::DeptChoice person;  // the person's ledger: its code and name
  int m1 = 1, m2 = 1;
  bool include = false;
  bool amount = false;  // 金额分析; false: 余额分析
};

// The parent accounts, one grade up, of the accounts with department
// accounting, each once, as "code name" by code. Throws DbError.
QStringList ParentAccounts(LedgerEnv& env);

// The check of 确认 (forSave false: the department, then whether the
// department has balances or movements on the account) and of 增加 / 保存
// (forSave: the department only). Focus 1 the department box, 3 the account
// list. `out` receives the conditions of the boxes.
DeptGeneral::CondCheck Check(LedgerEnv& env, const QString& accountText, const QString& deptText,
                             bool include, bool forSave, DlCond& out);

// A multi-column ledger's saved condition as its items hold it (the
// department's, the person's and the project's share it, each with its own
// field table).
struct DlSaved {
  QString itemClass;  // the project's: the class
  QString accountOp;  // "=" for an end account, else "like"
  QString account;    // the code; under "like" with a trailing "*"
  QString item;       // the project's: the project code
  QString deptOp;     // the project's: "=", none without a department
  QString dept, person;
  int m1 = 0, m2 = 0;   // 0: no month saved
  bool amount = false;  // saved "金额", else "余额"
  bool include = false;
};
// The saved form of the account, the department, person and months of `c`.
DlSaved SavedOf(const DlCond& c, bool endAccount);

// The six entries of a saved condition; `endAccount`: the account is an end
// account (stored with "=", else "like" and a trailing "*").
QList<CondItem> Items(const DlCond& c, bool endAccount);
// The saved condition of the entries (a later entry of a number wins).
DlSaved FromItems(const QList<CondItem>& items);
// The account code of a saved entry 1 (the trailing "*" gone).
QString AccountOfItem(const QString& value);

basDLZ::DlQuery Query(const DlCond& c);
// The engine's query of months `m1` to `m2`, with or without unposted
// vouchers, before its key.
basDLZ::DlQuery MonthsQuery(int m1, int m2, bool include);

// The window's caption of the months: "月份：" + first - last month text.
QString MonthCaption(LedgerEnv& env, const DlCond& c);
QString MonthCaption(LedgerEnv& env, int m1, int m2);

}  // namespace DeptMulti
