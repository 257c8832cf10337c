// What the desktop offers in each run mode: its first-level labels, which of
// them start a function at once and which open a list, and the menu item
// each one starts. The desktop starts everything through the main window's
// menu items, so the menu handler asks the task gate.
#pragma once

#include <QList>
#include <QString>

namespace DesktopLabels {

inline constexpr int kFirstLevelCount = 11;
inline constexpr int kSecondLevelCount = 15;

struct Item {
  QString caption;
  QString bar;  // the main window's menu item it starts
};

struct Label {
  int index = -1;  // 0..10
  QString caption;
  QString bar;        // set when the label starts its function at once
  QList<Item> items;  // otherwise the list it opens
};

// The labels of a run mode in index order; empty for an unknown mode.
const QList<Label>& ForMode(const QString& runMode);
// The label of `index` in a run mode; null when the mode hides it.
const Label* Find(const QString& runMode, int index);
// A label's list as its item captions joined by TAB; empty for a label that
// starts its function at once.
QString ListText(const Label& label);

}  // namespace DesktopLabels
