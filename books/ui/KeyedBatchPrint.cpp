// The print of one ledger of a keyed batch; see KeyedBatchPrint.h.
#include "books/ui/KeyedBatchPrint.h"

#include <QDate>

#include "bookframe/PubMod1Prn.h"
#include "bookframe/ui/BatchDocument.h"
#include "outside/AccOptions.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/MemoryPrintGrid.h"

namespace books {

// Prints one ledger of a batch run and closes the run off. PrintBatchLedger turns the rows into a
// grid laid out for the format, lends it to the shared batch window for one print step, and
// answers whether the caller should go on to the next ledger. A stop passes in and out through
// shutDown, so it holds for the rest of the run. BatchLinesOf gives the lines per page for a
// format, and EndBatchRun finishes the document and reports a run without output.
bool PrintBatchLedger(LedgerEnv& env, mdlBmXmPrint::BatchWindow& w, const BatchLedgerPrint& p,
                      const std::vector<BookRow>& rows, const PagePlan& plan, int oneLines,
                      const QString& account, const QString& code, const QString& person,
                      const QString& style, bool& shutDown) {
  mdlBmXm::PrnGridInput in;
  in.style = style;
  in.funcId = p.funcId;
  in.proofFitPrt = p.paper.proofFitPrt;
  in.year = env.LoginDate().Year;
  in.digest = zwconst::gBreifWidth;
  in.money = zwconst::gMnyWidth;
  in.quantity = zwconst::gQuanWidth;
  in.foreign = zwconst::gFgnCurWidth;
  in.price = zwconst::gPriceWidth;
  in.rate = zwconst::gExchWidth;
  const mdlBmXm::PrnGridLayout layout = p.layoutOf(in);
  mdlBmXm::PrnGridHeader header(layout, p.font);
  MemoryPrintGrid grid(p.columns, 0);
  for (int c = 0; c < p.columns; ++c) {
    // A column beyond the layout's list gets default values here instead of an out-of-range
    // access.
    grid.SetColWidth(c, layout.cols.value(c).width);
    const mdlBmXm::Align a = layout.cols.value(c).align;
    grid.SetColAlignment(c, a == mdlBmXm::Align::Right ? 7 : a == mdlBmXm::Align::Centre ? 4 : 1);
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    const int row = grid.AddRow(p.cells(rows[r]));
    const int i = static_cast<int>(r);
    // Rows outside the half-open range stay in the grid at height 0, so grid and book keep the
    // same row order: firstRow 10 and endRow 30 leave rows 10 to 29 with a height.
    if (i < plan.firstRow || i >= plan.endRow) grid.SetRowHeight(row, 0);
  }
  w.grid = &grid;
  w.header = &header;
  w.oneLines = oneLines;
  w.startPageNum = plan.startPage;
  w.bShutDown = shutDown;
  const bool done = mdlBmXmPrint::PrintSLMxz(env, w, account, code, {}, style,
                                             p.preview ? mdlBmXmPrint::kPreview : mdlBmXmPrint::kPrint,
                                             p.paper, QDate::currentDate(), person);
  // Once set, the stop stays set, whatever the print step leaves in the window.
  shutDown = shutDown || w.bShutDown;
  // The grid and header are locals of this call; the window outlives them and must not keep their
  // addresses.
  w.grid = nullptr;
  w.header = nullptr;
  // A preview that was not shown lets the run try the next ledger.
  if (p.preview) return !done && !shutDown;  // the first ledger shown ends a preview
  if (!done && !shutDown && p.oneAccount) return false;
  return !shutDown;
}

int BatchLinesOf(LedgerEnv& env, const QString& style) {
  const AccOptions& o = env.Options();
  switch (BookFormatOf(style)) {
    case BookFormat::Amount:
      return o.MnyPrtLn();
    case BookFormat::ForeignAmount:
      return o.FgnCurPrnLn();
    case BookFormat::QuantityAmount:
      return o.QuanMnyPrnLn();
    case BookFormat::QuantityForeign:
      return o.QuanFgnCurPrnLn();
  }
  return o.MnyPrtLn();
}

QString EndBatchRun(QWidget* dialog, BatchDocument* doc, const BatchOutcome& out, bool stopped) {
  QString pdf;
  // A document without pages is never finished, and a Finish other than 0 leaves the answer empty.
  if (doc && doc->Pages() > 0 && doc->Finish() == 0) pdf = doc->PdfFile();
  if (!stopped && (out.end == BatchEnd::NothingPrinted || out.end == BatchEnd::FormatSkipped ||
                   out.end == BatchEnd::Failed))
    ZwMain::MsgBox(out.end == BatchEnd::Failed ? QMessageBox::Critical : QMessageBox::Information,
                   out.message, ZwMain::kCaptionInfo, dialog);
  return pdf;
}

}  // namespace books
