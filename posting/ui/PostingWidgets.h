// Small pieces every posting window uses: a read-only grid cell, the
// reporter a window speaks through, and the text of a database failure.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class DbError;
class EngineReporter;
class LedgerEnv;
class QLabel;
class QProgressBar;
class QToolBar;
class QObject;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace PostingWidgets {

// A read-only cell aligned as given (vertically centred).
QTableWidgetItem* Item(const QString& text, Qt::Alignment align = Qt::AlignLeft);

// The reporter handed in, or one of message boxes over `owner` made on first use.
EngineReporter& Reporter(EngineReporter* given, std::unique_ptr<EngineReporter>& own, QWidget* owner);

// The window's own progress line: the engine's progress shown in `bar`
// (its label's text in `label`), everything else said through `inner`.
// The posting and its undo run on the windows' thread, so each step is
// painted at once; no events are taken while the balances are written.
std::unique_ptr<EngineReporter> BarReporter(EngineReporter& inner, QLabel* label, QProgressBar* bar);

// A toolbar with the print commands of a summary window: 设置 (the print
// settings of `format`), then 打印, 预览 and 输出 calling `print` with 1, 2, 3.
QToolBar* PrintBar(QWidget* owner, LedgerEnv& env, const QString& format, std::function<void(int)> print);

// The right-click menu of a detail view over `area` (the grid, the title):
// 打印设置, 打印, 打印预览 and 数据输出, as the toolbar of PrintBar does them.
void PrintRightMenu(QWidget* owner, QWidget* area, LedgerEnv& env, const QString& format,
                    std::function<void(int)> print);
// Shows the shared right-click menu of `keywords` for `target` whenever
// `area` is right-clicked.
void RightMenuOn(QWidget* area, const QStringList& keywords, QObject* target);

// Column widths kept per user under `key` (book format 0): the widths left
// last time now (a width of 0 hides its column), and the current ones when
// `owner` closes.
void KeepColumnWidths(QWidget* owner, QTableWidget* grid, LedgerEnv& env, const QString& key);
// The grid's widths as stored (twips, 0 for a hidden column).
QList<qint16> ColumnWidths(const QTableWidget& grid);

// The database's number, a blank and its text.
QString ErrorText(const DbError& e);

}  // namespace PostingWidgets
