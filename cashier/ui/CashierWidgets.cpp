/*
 * Builds the shared parts of the cashier windows: a toolbar with its buttons, read-only tables and
 * their cells, a colour legend and the right-click menu. Toolbar buttons reach the window in two
 * ways, through a callback given to AddTool or through a slot that AddPrintTools calls by name.
 * The menu helpers only put together keyword lists, which AddRightMenu hands to
 * rMenu::ShowRightMenu at each right-click. Nothing is kept between calls; the widgets belong to
 * their Qt parents.
 */
#include "cashier/ui/CashierWidgets.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QTableWidget>
#include <QToolBar>

#include "bookframe/ui/rMenu.h"

namespace CashierWidgets {
namespace {

}  // namespace

QToolBar* MakeToolbar(QWidget* window) {
  auto* bar = new QToolBar(window);
  bar->setObjectName(QStringLiteral("Toolbar1"));
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // The layout has to exist before this call. Without one the bar is merely a child of the window
  // and no layout gives it a place.
  if (window->layout()) window->layout()->setMenuBar(bar);
  return bar;
}

QAction* AddTool(QToolBar* bar, const QString& key, const QString& caption, const QString& tip,
                 const std::function<void()>& run) {
  QAction* a = bar->addAction(caption);
  a->setObjectName(key);
  a->setToolTip(tip);
  // The lambda holds its own copy of `run`, and with `bar` as context the connection ends when the
  // bar is destroyed.
  QObject::connect(a, &QAction::triggered, bar, [run] { run(); });
  return a;
}

QAction* AddUnbuilt(QToolBar* bar, const QString& key, const QString& caption, const QString& reason) {
  QAction* a = AddTool(bar, key, caption, reason, [] {});
  a->setEnabled(false);
  return a;
}

void AddSeparator(QToolBar* bar) { bar->addSeparator(); }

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
    // The lambda outlives `tools`, so it captures this pointer to a string literal and not a
    // reference to the table entry.
    const char* slot = t.slot;
    // The slot is looked up by name at the click, so the window must declare it as a slot or
    // invokable method; a renamed one still compiles but no longer runs.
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

void AddRightMenu(QObject* window, const QList<QWidget*>& areas, const QStringList& keywords) {
  for (QWidget* area : areas) {
    // SetupList sets Qt::NoContextMenu on a table, so call it before AddRightMenu; the other way
    // round the table loses its menu.
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(area, &QWidget::customContextMenuRequested, window, [window, keywords] {
      rMenu::ShowRightMenu(keywords, {QStringLiteral("help")}, window);
    });
  }
}

QStringList PrintMenu(const QStringList& rest) {
  return QStringList{QStringLiteral("setup"), QStringLiteral("print"), QStringLiteral("preview"),
                     QStringLiteral("dataout"), QStringLiteral("se1")} +
         rest;
}

QStringList QueryMenu() {
  return PrintMenu({QStringLiteral("search"), QStringLiteral("find"), QStringLiteral("filt"),
                    QStringLiteral("se5"), QStringLiteral("help"), QStringLiteral("exit")});
}

}  // namespace CashierWidgets
