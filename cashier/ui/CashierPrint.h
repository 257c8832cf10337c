// Printing and data output of the cashier's list windows through the table
// print control: the window's table with its heading as the body (rows the
// filter hides and hidden columns print with size 0), a title work table
// with the window's texts and the unit, operator and print date.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class LedgerEnv;
class MemoryPrintGrid;
class QTableView;
class QWidget;

namespace CashierPrint {

// The table as the print control reads it; with `withHeading` the
// table's column captions are its first, fixed row. A table that draws its
// heading in its own first `headRows` rows prints them as the fixed rows,
// a caption spanned over several columns joined into one cell.
std::unique_ptr<MemoryPrintGrid> GridOf(const QTableView& table, bool withHeading = true, int headRows = 0);

// Prints (action 1) or previews (2) the table under the print format;
// `title` are the title texts P1.. of the form. Failures are shown over
// `parent`. With `oneSheetAcross` a table wider than the sheet is fitted
// to one sheet across (PostingPrint::Across::OneSheet).
void Print(LedgerEnv& env, const QTableView& table, const QStringList& title, const QString& format, int action,
           QWidget* parent, bool withHeading = true, int headRows = 0, bool oneSheetAcross = false);
// Data output of the chosen columns of the table under the given names,
// field types (10 text, 8 date, 5 amount) and sizes.
void DataOut(const QTableView& table, const QList<int>& columns, const QStringList& names, const QList<int>& types,
             const QList<int>& sizes, bool withHeading = true);
// Page set-up of a cashier print format.
void Setup(LedgerEnv& env, const QString& format, QWidget* parent);

}  // namespace CashierPrint
