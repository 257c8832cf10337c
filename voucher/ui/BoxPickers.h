// The small pickers a box opens through its button, F2 or F9: the calendar,
// the calculator and the value list of a user-defined item, each placed at
// the box and writing its answer into it.
#pragma once

#include <QPoint>
#include <QStringList>
#include <functional>

class QLineEdit;
class QWidget;

namespace BoxPickers {

// Where a pop-up opens for `box` of `window`: at the box's left edge, below
// it, or `abovePx` above its top when the box lies in the lower half of a
// window tall enough for that.
QPoint Place(const QWidget* window, const QWidget* box, int abovePx);

// The calendar "日历" opened on the box's date; the chosen date goes into
// the box with dots between its parts (a cancel leaves the text as it was).
void Date(QWidget* window, QLineEdit* box);

// The calculator "计算器" starting at the box's number; `text` turns the
// result into the box's text.
void Calculate(QWidget* window, QLineEdit* box, const std::function<QString(double)>& text);

// The values of a user-defined item under its caption; the chosen one goes
// into the box, a cancel leaves it.
void Value(QWidget* window, QLineEdit* box, const QString& caption, const QStringList& values);

}  // namespace BoxPickers
