// Printing of the posting and summary windows through the table print
// control: a header work table with the title texts, the window's grid
// copied as the body, the result code shown as the print messages say.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class LedgerEnv;
class MemoryPrintGrid;
class QTableWidget;
class QWidget;

namespace PostingPrint {

// A fresh work table (base + unique suffix) in the local work database with
// the text columns a1..an holding `texts` as its one row, values bound.
QString HeaderTable(LedgerEnv& env, const QString& base, const QStringList& texts);

// The grid as the print control reads it: the table's first `fixedRows`
// rows are its header, hidden columns print with width 0.
std::unique_ptr<MemoryPrintGrid> GridOf(const QTableWidget& table, int fixedRows, int fixedCols = 0);

// The chosen columns of a grid, in that order (data output declares them so).
std::unique_ptr<MemoryPrintGrid> ColumnsOf(const MemoryPrintGrid& grid, const QList<int>& columns);

// The print of `g` with its two heading rows as the window shows them: a
// caption over both rows (科目编码) and a group caption over its debit and
// credit columns (金额合计 over 借方, 贷方). A grid of plain heading rows
// prints only the lower one; a joined header prints every row and joins the
// cells that repeat a text, so the spans of the window are written out as
// repeated texts.
std::unique_ptr<MemoryPrintGrid> JoinedHeading(const MemoryPrintGrid& g);

enum class Mode { Print = 1, Preview = 2 };

// Prints or previews `grid` under the print format; the result code goes to
// the print messages. Answers the code.
int Run(LedgerEnv& env, Mode mode, const QString& workTable, MemoryPrintGrid& grid, const QString& format,
        int repeatEnd, QWidget* parent);

// The one stored name of a print format: the summary windows spell some
// names in two letter cases ("GLPzhzJe" for page setup, "GLPzHzJe" for
// printing), and both must reach the same stored page settings.
QString StoredName(const QString& format);

// Page setup of a print format; a database failure is said, not thrown.
void Setup(LedgerEnv& env, const QString& format);

// Data output of `grid`: the named columns, their types (10 text, 7 number) and sizes.
void DataOut(MemoryPrintGrid& grid, const QStringList& names, const QList<int>& types,
             const QList<int>& sizes);

// "打印日期：" + today as "yyyy.mm.dd", and the other tail texts.
QString PrintDateText();

// A list window's grid printed (action 1) or previewed (2) with its header
// row as the body's first row; `titleTexts` open the title work table and
// the unit, operator and print date follow. Failures are shown over `parent`.
void PrintTable(LedgerEnv& env, const QTableWidget& table, const QStringList& titleTexts,
                const QString& format, int action, QWidget* parent);

}  // namespace PostingPrint
