// The menu entry of the opening balances (期初余额): the task gate, then the
// opening balance window, modal over the main window.
#pragma once

class QWidget;

namespace Qc {

// Takes the edit function (or the browse function), shows the window and
// gives the function back when it closes.
void ShowQCYE(QWidget* parent);

}  // namespace Qc
