// The condition dialogs of the project general ledgers, without their
// widgets: what 确定 refuses and with which message, the conditions a
// ledger window receives, and the saved conditions as rows of items (book
// keys "XZK" 项目科目总账, "XZX" 项目总账, "XZS" 项目三栏总账).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "outside/LedgerRecords.h"
#include "project/XmFilter.h"
#include "project/XmZzRows.h"

class LedgerEnv;

namespace XmZz {

inline const QString kBookKmZZ = QStringLiteral("XZK");
inline const QString kBookXmZZ = QStringLiteral("XZX");
inline const QString kBookSLZZ = QStringLiteral("XZS");

struct Check {
  bool ok = true;
  QString message;  // said under kCaption when !ok
};

// ---- 项目科目总账 ----------------------------------------------------------
struct KmZZCond {
  QString itemClass;
  QString account;
  int m1 = 1, m2 = 1;
  bool include = false;
  std::vector<XmFilter::Row> filter;
  // The projects that pass the filter; empty with an empty filter (every
  // project of the account).
  QStringList projects;
};
// accountText: the account box's "code name". Refusals: "没有可选择的科目!",
// "没有数据!请重选科目.", "没有所选项目!" (a filter no project passes).
Check CheckKmZZ(LedgerEnv& env, const QString& accountText, KmZZCond& c);
QList<CondItem> KmZZItems(const KmZZCond& c, const QStringList& monthTexts);
// The saved condition back: the class, the account code, the month texts,
// the include flag and the filter rows.
struct KmZZSaved {
  QString itemClass, account, month1, month2;
  bool include = false;
  std::vector<XmFilter::Row> filter;
};
KmZZSaved KmZZFromItems(const QList<CondItem>& items);

// ---- 项目总账 / 项目总账(详细) ------------------------------------------------
struct XmZZCond {
  QString itemClass;
  QString project, projectName;  // empty: the list of projects
  QString dept, deptName;
  int m1 = 1, m2 = 1;
  bool include = false;
  // Quoted-free account codes; empty for every account of the class.
  QStringList accounts;
};
// projectText and deptText as typed (code or name, blank for none).
// Refusals: "所选项目大类为空,请重输!", "项目输入有误,请重输!",
// "部门输入有误,请重输!", "没有发生,请重输.".
Check CheckXmZZ(LedgerEnv& env, const QString& classText, const QString& projectText, const QString& deptText,
                XmZZCond& c, bool checkData = true);
// The chosen side of the account list ("code name" entries) as codes; empty
// when every offered account is chosen or none is.
QStringList AccountRange(const QStringList& offered, const QStringList& chosen);
QList<CondItem> XmZZItems(const XmZZCond& c, const QString& month1, const QString& month2,
                          const QStringList& offered, const QStringList& chosen);
struct XmZZSaved {
  QString itemClass, project, dept, month1, month2;
  bool include = false;
  QStringList offered, chosen;
};
XmZZSaved XmZZFromItems(const QList<CondItem>& items);

// ---- 项目三栏总账 ------------------------------------------------------------
struct SLZZCond {
  QString itemClass;
  QString account;
  QString project, projectName;
  bool include = false;
};
// Refusals: "所选项目大类为空,请重输!", "所选科目为空,请重输!",
// "所选项目为空,请重输!", "输入有误,请重输!".
Check CheckSLZZ(LedgerEnv& env, const QString& classText, const QString& accountText,
                const QString& projectText, SLZZCond& c);
QList<CondItem> SLZZItems(const SLZZCond& c);
SLZZCond SLZZFromItems(const QList<CondItem>& items);

// ---- 部门项目总账 ("XZB") ------------------------------------------------------
// The saved condition as its items hold it: the class, the account and
// department patterns, the month texts, the include box ("1" or "0"), and
// past the table the filter rows (7 on) in their order.
struct XmBmZZSaved {
  QString itemClass, account, dept, month1, month2;
  bool include = false;
  QList<CondItem> rest;
};
QList<CondItem> XmBmZZItems(const XmBmZZSaved& s);
XmBmZZSaved XmBmZZFromItems(const QList<CondItem>& items);

// ---- 项目分类总账 ("XZF") -------------------------------------------------------
// The class, the account (saved as "code%"), the month texts, the range of
// category grades and the include box.
struct FLZZSaved {
  QString itemClass, account, month1, month2;
  int grade1 = 0, grade2 = 0;
  bool include = false;
};
QList<CondItem> FLZZItems(const FLZZSaved& s);
FLZZSaved FLZZFromItems(const QList<CondItem>& items);

}  // namespace XmZz
