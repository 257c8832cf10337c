// Small pieces every posting window uses: a read-only grid cell, the
// reporter a window speaks through, and the text of a database failure.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class DbError;
class EngineReporter;
class LedgerEnv;
class QToolBar;
class QTableWidgetItem;
class QWidget;

namespace PostingWidgets {

// A read-only cell aligned as given (vertically centred).
QTableWidgetItem* Item(const QString& text, Qt::Alignment align = Qt::AlignLeft);

// The reporter handed in, or one of message boxes over `owner` made on first use.
EngineReporter& Reporter(EngineReporter* given, std::unique_ptr<EngineReporter>& own, QWidget* owner);

// A toolbar with the print commands of a summary window: 设置 (the print
// settings of `format`), then 打印, 预览 and 输出 calling `print` with 1, 2, 3.
QToolBar* PrintBar(QWidget* owner, LedgerEnv& env, const QString& format, std::function<void(int)> print);

// The database's number, a blank and its text.
QString ErrorText(const DbError& e);

}  // namespace PostingWidgets
