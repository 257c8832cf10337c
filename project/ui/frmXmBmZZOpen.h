// How the program opens the department-project and category general ledgers:
// from their menu items (the condition window first, or again over the open
// window) and by name from the drills, each window once in the program; and
// the balance table's 专项 into the project router.
#pragma once

#include <QVariantMap>
#include <functional>

#include "books/ui/BookWindows.h"

class LedgerEnv;
class QWidget;
class frmXmBmZZ;
class frmXmFLZZList;
class frmXmFLZZList;

namespace project {

// 部门项目总账 for `args` as LedgerWindows hands them: "funcId" (the id taken,
// given back when the window closes or its first condition window is
// cancelled) and for a drill "SelKmCode", "XmClassCode", "SelBmCode", "m1",
// "m2", "Include", "XmDispStr", "QueryType", "bookFormat". With "SelKmCode"
// the window opens filled, without its condition window.
frmXmBmZZ* OpenXmBmZZ(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place);

// 项目分类总账: from the menu the condition window and the category list;
// with "SelFLCode" (the list's 详细 and the drills) the projects of that
// category, with "XmClassCode", "SelKmCode", "m1", "m2", "Include",
// "txtStartGrade", "txtEndGrade" (the conditions' level range) and
// "bookFormat".
frmXmFLZZList* OpenXmFLZZ(LedgerEnv& env, const QVariantMap& args, QWidget* owner,
                          const books::Placer& place);

// Registers 部门项目总账, 项目分类总账 and the balance table's project drill with
// LedgerWindows. env answers the environment at the time of the call (null
// before login).
void RegisterProjectDeptCategoryWindows(std::function<LedgerEnv*()> env, books::Placer place);

}  // namespace project
