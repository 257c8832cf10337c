// The designed menu tree of the main window, as data: every item with its
// parent, caption, the run modes that show it and its shortcut. One tree
// serves all four programs; the run mode picks what is visible.
#pragma once

#include <QList>
#include <QString>

namespace frmMainMenuTree {

enum class Kind { Menu, Submenu, Item, Separator };

struct Entry {
  Kind kind;
  QString parent;   // object name of the menu holding it; empty for a top menu
  QString name;     // object name (mnu… / bar…)
  QString caption;  // design caption
  QString modes;    // run modes that show it, space separated; empty = never
  QString shortcut;
};

// The entries in menu order.
const QList<Entry>& Entries();

// The caption an entry carries in a run mode, where a mode renames it.
QString CaptionFor(const Entry& entry, const QString& runMode);

}  // namespace frmMainMenuTree
