// A group box of radio buttons, as the condition dialogs show their
// choices (分析方式, 统计方向, all lines or the uncleared ones ...).
#pragma once

#include <QList>
#include <QString>
#include <Qt>

class QGroupBox;
class QRadioButton;
class QWidget;

namespace books {

// One button of a group: the member it goes into, its caption and its
// object name.
struct RadioEntry {
  QRadioButton** button;
  QString text;
  QString name;
};

// A group box on `parent` titled `caption` and named `name` (neither when
// empty) holding the buttons of `entries` in order, in a column or a row
// (`orientation`); the button at `checked` starts checked.
QGroupBox* RadioGroup(QWidget* parent, const QString& caption, const QString& name,
                      const QList<RadioEntry>& entries, int checked, Qt::Orientation orientation);

}  // namespace books
