// Opening the construction reports of the special edition from their menu
// items: the condition dialog first, then the report window over it with
// its first computation, or the dialog again over the open window.
#pragma once

#include <QString>
#include <functional>

#include "books/ui/BookWindows.h"

class LedgerEnv;
class QWidget;
class frmItemZc;
class frmViewItem;

namespace project {

// 在建工程项目开支情况表. Null when the dialog was cancelled or no project
// class is defined (the function given back).
frmViewItem* ShowViewItemCon(LedgerEnv& env, const QString& funcId, QWidget* owner,
                             const books::Placer& place);

// 项目资产明细表, the same way.
frmItemZc* ShowItemZCCon(LedgerEnv& env, const QString& funcId, QWidget* owner, const books::Placer& place);

// Registers the launcher names of the construction reports with
// LedgerWindows. env answers the environment at the time of the call.
void RegisterConstructionWindows(std::function<LedgerEnv*()> env, books::Placer place);

}  // namespace project
