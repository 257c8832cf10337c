// The right-click menu shared by the ledger windows: a window names the
// commands it offers by keyword, the menu shows exactly those entries (in
// its fixed order) and a choice calls the window's command method of the
// entry's name (rPrint, rSetup ...). Windows declare those methods as public
// slots or Q_INVOKABLE so that the menu can call them.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace rMenu {

// The menu mnuRight, made at first use and kept for the program's life.
QMenu& RightMenu();
// The entry of a name (rSetup, rSe1 ...); null when there is none.
QAction* Entry(const QString& name);
// Shows the entries of the keywords (case-sensitive; unknown ones ignored)
// and greys those of `disabled`; every other entry is hidden and enabled.
// A greyed entry says why when pointed at: its text in `why` by keyword.
// No keyword: the message "至少要给出一个右键菜单关键字" and false.
bool Prepare(const QStringList& keywords, const QStringList& disabled = {},
             const QHash<QString, QString>& why = {});
// Prepare, then pops the menu up at the mouse pointer; a chosen entry runs
// on `target`, by default the main window's active child window.
void ShowRightMenu(const QStringList& keywords, const QStringList& disabled = {}, QObject* target = nullptr,
                   const QHash<QString, QString>& why = {});
// Calls `window`'s command method `entry` (no arguments); false when the
// window lacks it.
bool RunCommand(QObject* window, const QString& entry);

}  // namespace rMenu
