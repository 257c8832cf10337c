// The drills into and between the project ledgers: from the balance table's
// 专项 and the project detail ledgers' 总账 up to the project general
// ledgers, and from the general ledgers' 明细 down to the detail ledgers.
// Each drill turns the source's view into the target's members (the names
// the target windows' openers read), takes the target's function id through
// the task gate unless the target is open and opens it by name through
// LedgerWindows; a target that is not built yet answers not-yet-available.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "bookframe/mdlDrillDownZzMxz.h"

class EngineReporter;
class LedgerEnv;
class QObject;

namespace XmDrill {

using mdlDrillDownZzMxz::DrillResult;
using mdlDrillDownZzMxz::DrillServices;
using mdlDrillDownZzMxz::DrillTarget;

enum class Target {
  XmKmZZ,     // 项目科目总账
  XmBmZZ,     // 部门项目总账
  XmZZ,       // 项目总账(详细)
  XmSLZZ,     // 项目三栏总账
  XmFLZZ,     // 项目分类总账 (the projects of one category)
  XmKmMxz,    // 项目科目明细账
  XmMxz,      // 项目明细账
  XmSLMxz,    // 项目三栏明细账
  BmXmKmMxz,  // 部门项目明细账
  XmFLMxz,    // 项目分类明细账
};

// The target as registered (the launcher's name), its window and the
// function id of the run mode: "IM" + digits in "XM", the "GL" id in every
// other mode (so that no mode opens a project ledger past the gate).
DrillTarget TargetOf(Target t, const QString& runMode);
// The captions an open target may carry (项目总账 has two).
QStringList CaptionsOf(Target t);

// The conditions a drill carries, as the source shows them.
struct Conds {
  QString itemClass;     // XmClassCode
  QString account;       // "code name" as an account box lists it, or a bare code
  QString dept;          // a department as its box shows it (code or name); empty: all
  QString project;       // SelXmCode
  QString category;      // SelFLCode
  QStringList accounts;  // SelKmStr: chosen account codes; empty: every account of the class
  QStringList projects;  // XmDispStr: the projects the filter selects; empty: no filter
  int m1 = 1, m2 = 1;    // months 1 to 12; one month for the three-column detail drill
  bool include = false;
  QString format;     // the source's book format; empty leaves the target's
  QString queryType;  // 按部门查 / 按项目查 of a department-project source; empty: the first
  bool fromBalanceTable = false;
};

// The members each drill hands to its target (tested alone).
QVariantMap Args(LedgerEnv& env, Target t, const Conds& c);

// The drill itself: arguments, gate, open. An open target takes no second
// id; a refused id changes nothing.
DrillResult Drill(LedgerEnv& env, Target t, const Conds& c, const DrillServices& s, EngineReporter& r,
                  QObject* owner = nullptr);

// The balance table's 专项 for an account with project accounting: 部门项目总账
// when the account also keeps departments, else 项目科目总账; the account's
// own project class. NotBuilt (said) for an account without projects.
DrillResult DrillFromBalanceTable(LedgerEnv& env, const QString& account, int m1, int m2, bool include,
                                  const DrillServices& s, EngineReporter& r, QObject* owner = nullptr);
// The same from LedgerWindows arguments ("account", "m1", "m2", "include").
DrillResult DrillFromBalanceTable(LedgerEnv& env, const QVariantMap& args, const DrillServices& s,
                                  EngineReporter& r, QObject* owner = nullptr);

// The category levels of a class (0 when the class is unknown), and the
// level of a category code by its length: 1 when no level matches.
int GetXmFlLevels(LedgerEnv& env, const QString& itemClass);
int GetXmFlGrade(LedgerEnv& env, const QString& itemClass, const QString& category);

}  // namespace XmDrill
