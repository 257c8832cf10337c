// Printing, preview, page set-up and data output of the cashier's lists
// through the table print control: the grid's headings and the rows shown
// (rows a filter hid are left out), a title work table with the window's
// texts, and the tail of unit, operator and print date.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class LedgerEnv;
class MemoryPrintGrid;
class QTableWidget;
class QWidget;

namespace CashierPrint {

// The printed body: the headings as its first row, then the rows shown;
// hidden columns print with width 0.
std::unique_ptr<MemoryPrintGrid> VisibleGrid(const QTableWidget& table);

// Prints (action 1) or previews (2) under the print format; the result goes
// to the print messages, a failure is shown over `parent`. Answers the
// control's result (-1 after a failure).
int Print(LedgerEnv& env, const QTableWidget& table, const QStringList& titleTexts, const QString& format, int action,
          QWidget* parent);
// Page set-up of the print format.
void Setup(LedgerEnv& env, const QString& format, QWidget* parent);
// Data output of the rows shown, of `columns` (grid columns) under the
// names, field types (8 date, 10 text, 5 currency) and sizes given.
void DataOut(const QTableWidget& table, const QList<int>& columns, const QStringList& names, const QList<int>& types,
             const QList<int>& sizes, QWidget* parent);

}  // namespace CashierPrint
