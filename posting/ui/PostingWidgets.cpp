// Shared pieces of the posting windows; see PostingWidgets.h.
#include "posting/ui/PostingWidgets.h"

#include <QTableWidgetItem>
#include <QToolBar>

#include "outside/DbConnection.h"
#include "posting/ui/PostingPrint.h"
#include "outside/ui/WidgetReporter.h"

namespace PostingWidgets {

QTableWidgetItem* Item(const QString& text, Qt::Alignment align) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  item->setTextAlignment(align | Qt::AlignVCenter);
  return item;
}

EngineReporter& Reporter(EngineReporter* given, std::unique_ptr<EngineReporter>& own, QWidget* owner) {
  if (given) return *given;
  if (!own) own = std::make_unique<WidgetReporter>(owner);
  return *own;
}

QString ErrorText(const DbError& e) { return QString::number(e.Number()) + QLatin1Char(' ') + e.Text(); }

QToolBar* PrintBar(QWidget* owner, LedgerEnv& env, const QString& format, std::function<void(int)> print) {
  auto* bar = new QToolBar(owner);
  bar->addAction(QStringLiteral("设置"), owner, [&env, format] { PostingPrint::Setup(env, format); });
  bar->addAction(QStringLiteral("打印"), owner, [print] { print(1); });
  bar->addAction(QStringLiteral("预览"), owner, [print] { print(2); });
  bar->addAction(QStringLiteral("输出"), owner, [print] { print(3); });
  return bar;
}

}  // namespace PostingWidgets
