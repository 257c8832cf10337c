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
// F7 and F9 answered by `window` itself, from anywhere inside it: they also
// work where a modal window blocks the main window's program-wide keys, and
// never meet those as a second shortcut of the same key (which Qt would
// take as ambiguous and run neither).
void AddPadKeys(QWidget* window);

}  // namespace ZwMain
