// The one-entry toolbar menu shared by the book windows: "文字标签" switches
// the captions of a window's toolbar buttons off, or has the window put them
// back. A window names its toolbar "Toolbar1" and offers the public slot (or
// Q_INVOKABLE method) TBReDraw, which gives every button its caption again.
#pragma once

class QAction;
class QMenu;
class QToolBar;
class QWidget;

namespace rMenu {

// The menu mnuTB (no caption), made at first use and kept for the program's
// life; its one checkable entry mnuTBXZ "文字标签".
QMenu& ToolbarMenu();
QAction* ToolbarEntry();
// The toolbar "Toolbar1" of a window; null when it has none.
QToolBar* Toolbar1(QWidget* window);
// Checks the entry when the window's first toolbar button has a caption.
void PrepareToolbarMenu(QWidget* window);
// What choosing the entry does to `window` (null: the main window's active
// child window): with the check mark, every button's caption becomes empty
// and the mark goes; without it, the window's TBReDraw runs and the mark is
// set. False when the window has no Toolbar1, or lacks TBReDraw when needed.
bool ToggleToolbarLabels(QWidget* window = nullptr);
// Prepares the menu for `window` and pops it up at the mouse pointer; the
// entry then acts on that window.
void ShowToolbarMenu(QWidget* window);
// Makes a right-button release on the window's Toolbar1 bring the window
// to the front and pop the menu up. Nothing for a window without one.
void InstallToolbarMenu(QWidget* window);

}  // namespace rMenu
