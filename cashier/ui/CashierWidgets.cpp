#include "cashier/ui/CashierWidgets.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QTableWidget>
#include <QToolBar>

namespace CashierWidgets {

QToolBar* MakeToolbar(QWidget* window) {
  auto* bar = new QToolBar(window);
  bar->setObjectName(QStringLiteral("Toolbar1"));
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  if (window->layout()) window->layout()->setMenuBar(bar);
  window->setContextMenuPolicy(Qt::ActionsContextMenu);
  return bar;
}

QAction* AddTool(QToolBar* bar, const QString& key, const QString& caption, const QString& tip,
                 const std::function<void()>& run) {
  QAction* a = bar->addAction(caption);
  a->setObjectName(key);
  a->setToolTip(tip);
  QObject::connect(a, &QAction::triggered, bar, [run] { run(); });
  if (QWidget* w = bar->parentWidget()) w->addAction(a);
  return a;
}

QAction* AddUnbuilt(QToolBar* bar, const QString& key, const QString& caption, const QString& reason) {
  QAction* a = AddTool(bar, key, caption, reason, [] {});
  a->setEnabled(false);
  return a;
}

void AddSeparator(QToolBar* bar) {
  QAction* sep = bar->addSeparator();
  if (QWidget* w = bar->parentWidget()) w->addAction(sep);
}

void AddPrintTools(QToolBar* bar, QObject* window) {
  const struct {
    const char* key;
    const char* caption;
    const char* tip;
    const char* slot;
  } tools[] = {{"setup", "设置", "打印设置", "rSetup"},
               {"print", "打印", "打印", "rPrint"},
               {"preview", "预览", "预览", "rPreview"},
               {"dout", "输出", "数据输出", "rDataOut"}};
  for (const auto& t : tools) {
    const char* slot = t.slot;
    AddTool(bar, QString::fromLatin1(t.key), QString::fromUtf8(t.caption), QString::fromUtf8(t.tip),
            [window, slot] { QMetaObject::invokeMethod(window, slot); });
  }
}

QWidget* Legend(QWidget* parent, const QList<QPair<QColor, QString>>& entries) {
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  for (const auto& [colour, text] : entries) {
    auto* square = new QLabel(box);
    square->setFixedSize(16, 12);
    square->setStyleSheet(QStringLiteral("background:%1; border:1px solid gray").arg(colour.name()));
    row->addWidget(square);
    row->addWidget(new QLabel(text, box));
  }
  return box;
}

QTableWidgetItem* Cell(const QString& text, Qt::Alignment align) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  item->setTextAlignment(align);
  return item;
}

void SetupList(QTableWidget* table, const QStringList& captions) {
  table->setColumnCount(static_cast<int>(captions.size()));
  table->setHorizontalHeaderLabels(captions);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->verticalHeader()->hide();
  table->verticalHeader()->setDefaultSectionSize(20);
  table->setContextMenuPolicy(Qt::NoContextMenu);
}

}  // namespace CashierWidgets
