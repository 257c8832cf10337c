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
#include "books/PrePrinted.h"
#include "books/ZzLayout.h"

class EngineReporter;
class LedgerEnv;
class MemoryPrintGrid;
class QWidget;
class TablePrintDocument;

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
  TablePrintDocument* document = nullptr;  // the batch's one document (prints only)
  // Widths of the user's own (saved in the window or widened in the
  // options): a book wider than the sheet goes on across, numbered, instead
  // of being fitted to it.
  bool ownWidths = false;
  QWidget* parent = nullptr;
  // Says a failure when set (else the print control's default windows).
  EngineReporter* reporter = nullptr;
};

// Prints or previews; answers the print control's code (failures shown).
int Print(LedgerEnv& env, const Job& job, MemoryPrintGrid& grid, const QString& format, const QStringList& titles);

// Prints or previews one account's book on the pre-printed paper of
// `layout`: the layout's fields of its rows, the blanks of the paper filled
// with `titles`, the tail with company, maker and date.
int PrintPrePrinted(LedgerEnv& env, const Job& job, const std::vector<books::BookRow>& rows,
                    const books::preprinted::Layout& layout, int quanDecimals, const QStringList& titles);

// The blanks of the general ledger's paper for an account: first-grade
// name (with "总账" on paper of book format 6), the account, the
// account's currency and unit, the year.
QStringList PrePrintedTitles(LedgerEnv& env, const QString& code, int bookFormat);

// Page set-up of the format, stored for the operator.
void Setup(LedgerEnv& env, const QString& format);

}  // namespace ZzPrint
