// The reference button beside a code box of the auxiliary ledgers' dialogs
// (department, project, person): "…", out of the tab order, and clicked by
// F2 in its box as well, so that the keyboard reaches the reference.
#pragma once

#include <QString>

class QAbstractButton;
class QToolButton;
class QWidget;

namespace mdlBmXm {

// F2 pressed in `box` moves the focus to `button` and clicks it; other keys
// go on to the box. The filter lives as long as the box.
void F2Clicks(QWidget* box, QAbstractButton* button);

// A "…" button of `owner` named `name`, without focus of its own, that F2 in
// `box` clicks. The caller connects its click and places it.
QToolButton* RefButton(QWidget* box, const QString& name, QWidget* owner);

}  // namespace mdlBmXm
