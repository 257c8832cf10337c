// Small pieces the cashier windows share: toolbar buttons, the right-click
// menu, F7/F9, cells of a read-only list, money as the lists show it.
#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <Qt>
#include <functional>

#include "outside/Money.h"

class QAction;
class QObject;
class QTableWidget;
class QTableWidgetItem;
class QToolBar;
class QWidget;

namespace CashierWidgets {

// A toolbar "Toolbar1" on top of `window`'s layout.
QToolBar* MakeToolbar(QWidget* window);
// A button with caption, key (object name) and tooltip running `run`.
QAction* AddTool(QToolBar* bar, const QString& key, const QString& caption, const QString& tip,
                 const std::function<void()>& run);
void AddSeparator(QToolBar* bar);
// A button whose window is not there yet: disabled, its tooltip says why.
QAction* AddUnbuilt(QToolBar* bar, const QString& key, const QString& caption, const QString& reason);
// 设置, 打印, 预览 and 输出, running the window's public slots rSetup,
// rPrint, rPreview and rDataOut.
void AddPrintTools(QToolBar* bar, QObject* window);
// A legend: a colour square before each text.
QWidget* Legend(QWidget* parent, const QList<QPair<QColor, QString>>& entries);
// A read-only cell.
QTableWidgetItem* Cell(const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// "#,0.00".
inline QString Fmt(Money m) { return m.Format(2, true); }
// A read-only list: whole rows selected, no editing, the given captions.
void SetupList(QTableWidget* table, const QStringList& captions);

// The program's right-click menu (rMenu) with the entries of `keywords`
// whenever one of `areas` is right-clicked; an entry runs `window`'s command
// slot of its name (rPrint, rFilt ...). 帮助 stays greyed: no help is built.
void AddRightMenu(QObject* window, const QList<QWidget*>& areas, const QStringList& keywords);
// The keywords of 打印设置, 打印, 打印预览, 数据输出 and a separator, then `rest`:
// how most cashier menus begin.
QStringList PrintMenu(const QStringList& rest);
// The menu of the two query windows: the print entries, 查询, 定位, 过滤,
// 帮助 and 退出.
QStringList QueryMenu();

}  // namespace CashierWidgets
