// Pieces the opening windows build alike: the toolbar at the top of a
// window and the browse-only sign.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <utility>

class QAction;
class QDialog;
class QToolBar;
class QVBoxLayout;

namespace QcUi {

// A borderless layout for the window with a toolbar as its first row.
QToolBar* TopToolBar(QDialog* window, QVBoxLayout*& root);
QAction* AddTool(QToolBar* bar, const QString& caption, const QString& tip, const std::function<void()>& slot);
// "浏览、只读" in red at the end of the toolbar.
void AddBrowseSign(QToolBar* bar);
// A colour legend on the toolbar: a swatch of each colour before its label.
void AddLegend(QToolBar* bar, const QList<std::pair<QString, QColor>>& entries);

}  // namespace QcUi
