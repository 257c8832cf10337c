// The menu's entry to the multi-column ledgers: the list window, opened
// once under "GL0310" and shown again while it lives, and the query from
// it into the display window, after which the list comes back.
#pragma once

#include <QStringList>

#include "books/ui/BookWindows.h"
#include "outside/ui/TaskLauncher.h"

class DbError;
class IPrintGrid;
class QAction;
class LedgerEnv;
class QWidget;
class frmdlz;
class frmdlzcx;
class frmdlzcxcond;

namespace basDLZ {

// Shows the list modally. A list already open (hidden while a ledger is
// shown) is shown again as it was, without asking the gate; otherwise the
// gate is asked for "GL0310" and, when granted, a new list opens over
// `owner`. Ledgers queried from it show through `place` (top-level when
// empty). Answers the list shown, null when refused.
frmdlz* ShowDLZ(LedgerEnv& env, QWidget* owner, TaskLauncher::GateFn gate = {}, books::Placer place = {});
// The list and the display open now, if any.
frmdlz* OpenList();
frmdlzcx* OpenDisplay();

// The conditions dialog's show from the list (exec by default): tests
// answer it. False when cancelled.
void SetConditionsRunner(std::function<bool(frmdlzcxcond& dialog)> run);

// 帮助 of the multi-column windows: no help pages are installed, so the
// command stays greyed and says why when pointed at (tool tip and status
// bar; the display windows' right-click menus say it too).
inline const QString kHelpPending = QStringLiteral("帮助（尚未提供）");
void MarkHelpPending(QAction* help);

// A database failure of a multi-column window: logged, and its text shown
// over `window` (error icon, caption 提示信息).
void ShowDbError(const DbError& e, QWidget* window);

// Prints (kind 1) or previews (kind 2) a list window's `grid` under print
// format `format`, its title from a work table made from `tableBase` with
// `titles` for this one print; the print control's answer is reported,
// a database failure shown over `window`.
void PrintList(LedgerEnv& env, QWidget* window, IPrintGrid& grid, const QString& tableBase,
               const QStringList& titles, const QString& format, int kind);

}  // namespace basDLZ
