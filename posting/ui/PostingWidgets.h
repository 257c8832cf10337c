// Small pieces every posting window uses: a read-only grid cell, the
// reporter a window speaks through, and the text of a database failure.
#pragma once

#include <QString>
#include <memory>

class DbError;
class EngineReporter;
class QTableWidgetItem;
class QWidget;

namespace PostingWidgets {

// A read-only cell aligned as given (vertically centred).
QTableWidgetItem* Item(const QString& text, Qt::Alignment align = Qt::AlignLeft);

// The reporter handed in, or one of message boxes over `owner` made on first use.
EngineReporter& Reporter(EngineReporter* given, std::unique_ptr<EngineReporter>& own, QWidget* owner);

// The database's number, a blank and its text.
QString ErrorText(const DbError& e);

}  // namespace PostingWidgets
