// Shared window pieces of the opening windows; see QcUi.h.
#include "opening/ui/QcUi.h"

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace QcUi {

// Builds the toolbar pieces that the opening windows put together themselves. The caller gets the
// new layout back through root and adds its own rows below the bar; the other functions append to
// that bar in call order, and Qt parents own the widgets.
QToolBar* TopToolBar(QDialog* window, QVBoxLayout*& root) {
  root = new QVBoxLayout(window);
  root->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QToolBar(window);
  root->addWidget(bar);
  return bar;
}

QAction* AddTool(QToolBar* bar, const QString& caption, const QString& tip, const std::function<void()>& slot) {
  QAction* a = bar->addAction(caption);
  a->setToolTip(tip);
  // With the bar as context object, the connection ends when the bar is destroyed.
  QObject::connect(a, &QAction::triggered, bar, slot);
  return a;
}

void AddBrowseSign(QToolBar* bar) {
  auto* browse = new QLabel(QStringLiteral("  浏览、只读"), bar);
  browse->setStyleSheet(QStringLiteral("color: red;"));
  bar->addWidget(browse);
}

void AddLegend(QToolBar* bar, const QList<std::pair<QString, QColor>>& entries) {
  auto* legend = new QWidget(bar);
  legend->setObjectName(QStringLiteral("Picture1"));
  auto* row = new QHBoxLayout(legend);
  row->setContentsMargins(8, 0, 8, 0);
  for (const auto& [label, colour] : entries) {
    auto* swatch = new QFrame(legend);
    swatch->setFixedSize(14, 14);
    swatch->setProperty("swatch", colour);
    // The name() form is hex, so QColor(255, 251, 240) becomes #fffbf0 in the style sheet.
    swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(colour.name()));
    row->addWidget(swatch);
    row->addWidget(new QLabel(label, legend));
    row->addSpacing(6);
  }
  bar->addWidget(legend);
}

}  // namespace QcUi
