// Opening the department-project detail ledger from its launcher (the
// condition dialog first) and from a drill (the conditions handed over, no
// dialog shown), and the registration of the project windows this module
// offers under their launchers' names.
#pragma once

#include <QVariantMap>
#include <functional>

#include "books/ui/BookWindows.h"

class EngineReporter;
class LedgerEnv;
class QWidget;
class frmBmXmKmMxz;

namespace project {

// "funcId" (the id the launcher or the drill took, "" when none) stays with
// the window until it closes. Drill members: "XmClassCode", "SelKmCode",
// "SelBmCode", "m1", "m2", "Include", "bookFormat", "XmDispStr" (the
// filter's projects, a list of codes or quoted codes joined by commas) and
// "QueryType" ("按项目查" shows the project view). A set without project
// classes answers "没有定义项目大类!" and gives the id back.
frmBmXmKmMxz* OpenBmXmKmMxz(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place,
                            EngineReporter* reporter = nullptr);

// 部门项目明细账, 项目多栏明细账 and 打印项目多栏账 with LedgerWindows. env
// answers the environment at the time of the call (null before login).
void RegisterProjectDeptDetailWindows(std::function<LedgerEnv*()> env, books::Placer place);

}  // namespace project
