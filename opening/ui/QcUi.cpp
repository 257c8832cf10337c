// Shared window pieces of the opening windows; see QcUi.h.
#include "opening/ui/QcUi.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace QcUi {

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
  QObject::connect(a, &QAction::triggered, bar, slot);
  return a;
}

void AddBrowseSign(QToolBar* bar) {
  auto* browse = new QLabel(QStringLiteral("  浏览、只读"), bar);
  browse->setStyleSheet(QStringLiteral("color: red;"));
  bar->addWidget(browse);
}

}  // namespace QcUi
