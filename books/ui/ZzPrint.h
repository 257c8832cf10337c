// Printing of the three-column month book (general ledger window and its
// batch print): the print grid of one account's rows with the two header
// rows of the layout, the title and tail texts, and the run under the
// stored page set-up of "GLSl" + the format's suffix.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "books/BookRow.h"
#include "books/ZzLayout.h"

class LedgerEnv;
class MemoryPrintGrid;
class QWidget;

namespace ZzPrint {

// One account's book as the print control reads it: two header rows, then
// the rows; hidden columns width 0.
std::unique_ptr<MemoryPrintGrid> Grid(const std::vector<books::BookRow>& rows, const ZzLayout::Layout& layout,
                                      int quanDecimals, const QFont& font);

// Title and tail texts of an account: first-grade name + "总账" (with
// "（不完整）" for a book not loaded to its end), unit, "科目：" + name and
// code, home currency with unit and currency of the account, maker, date.
QStringList Titles(LedgerEnv& env, const QString& code, bool incomplete);

struct Job {
  int mode = 1;                // 1 print, 2 preview
  bool useSetupDialog = true;  // the print dialog (the first print of a batch)
  QString pdf;                 // print into this PDF file when set
  QWidget* parent = nullptr;
};

// Prints or previews; answers the print control's code (failures shown).
int Print(LedgerEnv& env, const Job& job, MemoryPrintGrid& grid, const QString& format, const QStringList& titles);

// Page set-up of the format, stored for the operator.
void Setup(LedgerEnv& env, const QString& format);

}  // namespace ZzPrint
