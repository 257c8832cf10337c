// Opening 项目统计表 from its menu item: the wizard first, then the window
// over it, which starts the computation.
#pragma once

#include <QString>
#include <functional>

#include "books/ui/BookWindows.h"

class LedgerEnv;
class QWidget;
class frmXmTjTable;

namespace project {

// The wizard, modal; on 完成 the window, placed and filled. Null when the
// wizard was cancelled or no project class is defined (its function given
// back).
frmXmTjTable* ShowXmTjCon(LedgerEnv& env, const QString& funcId, QWidget* owner, const books::Placer& place);

// Registers 项目统计表's launcher name with LedgerWindows. env answers the
// environment at the time of the call (null before login).
void RegisterProjectStatsWindows(std::function<LedgerEnv*()> env, books::Placer place);

}  // namespace project
