// Module ZwMain, pop-ups reachable from every window: the calculator (F9)
// and the accounting calendar (F7).
#pragma once

class QWidget;

namespace ZwMain {

// The calculator over `owner`; left/top (pixels from the owner window's
// corner) are used only when not 0. Its result is not used.
void ShowCalc(QWidget* owner, int left = 0, int top = 0);
// The accounting calendar of the program's ledger environment, modal.
void ShowKJYL(QWidget* owner);
// F7 (calendar) and F9 (calculator) for the whole program while any of its
// windows is active; the main window calls it once. A pad already open is
// not opened a second time.
void InstallPadShortcuts(QWidget* mainWindow);

}  // namespace ZwMain
