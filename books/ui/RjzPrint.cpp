// Printing the journals and daily reports; see RjzPrint.h.
#include "books/ui/RjzPrint.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>

#include "bookframe/PrnBindEnv.h"
#include "bookframe/ZwMainPrn.h"
#include "bookframe/basPrnUse.h"
#include "books/ui/BookPrint.h"
#include "outside/LedgerEnv.h"
#include "printctl/TablePrintControl.h"

namespace books {

// Adapts a table widget to the print control and runs the print, preview, file output and page
// setup built on it. PrintTable wraps the table in a grid and fills a job, and PrintGrid turns the
// job into control settings and runs it. The adapter keeps a reference and reads the cells on
// demand, so the table must outlive it.
RbbPrintGrid::RbbPrintGrid(const QTableWidget& table, QList<bool> numeric)
    : table_(table), numeric_(std::move(numeric)) {}

int RbbPrintGrid::Rows() const { return table_.rowCount(); }
int RbbPrintGrid::Cols() const { return table_.columnCount(); }

// The screen shows fifteen twips a pixel.
int RbbPrintGrid::ColWidth(int col) const {
  // A column 100 pixels wide gives 1500; a hidden one gives 0.
  return table_.isColumnHidden(col) ? 0 : table_.columnWidth(col) * 15;
}

// Shown rows print at one height, 300 twips or 20 screen pixels, whatever their height in the
// table. The 0 of a hidden row is what the setting for zero-height rows in PrintGrid acts on.
int RbbPrintGrid::RowHeight(int row) const { return table_.isRowHidden(row) ? 0 : 300; }

QString RbbPrintGrid::TextMatrix(int row, int col) const {
  // A cell that was never given an item answers null here and prints as empty text.
  const QTableWidgetItem* item = table_.item(row, col);
  return item ? item->text() : QString();
}

QFont RbbPrintGrid::Font() const { return QApplication::font(); }

QString RbbPrintGrid::ColText(int col) const {
  const QTableWidgetItem* item = table_.horizontalHeaderItem(col);
  return item ? item->text() : QString();
}

int PrintGrid(LedgerEnv& env, bool preview, IPrintGrid& grid, IPrintHeader* header, const PrintJob& job,
              QWidget* parent) {
  const TitleTable title(env, job.tableBase, job.titles);
  TablePrintControl ctl;
  if (!job.pdf.isEmpty()) ctl.SetPdfOutput(job.pdf);
  // Pre-printed paper takes its tail from a table of its own.
  std::optional<TitleTable> tail;
  // Declared outside the block, like the tail, because both are needed after it: the layout
  // carries the tail table's name into the control's setup.
  std::optional<basPrnUse::PrePrintedLayout> layout;
  if (job.prePrintedLayout) {
    tail.emplace(env, job.tableBase, job.tailTitles);
    layout = basPrnUse::PrePrintedLayout{*job.prePrintedLayout, false, std::nullopt, tail->Name()};
  }
  basPrnUse::InitPrnCtl(ctl, title.Name(), &grid, job.format, PrnBindEnv::From(env), header, 0, job.repeatEnd,
                        layout);
  if (job.prePrintedLayout && job.prePrintedFontSize > 0)
    ctl.SetrtpPrintFont(QFont(QStringLiteral("宋体"), job.prePrintedFontSize));
  for (int i = 0; i < job.fitColumns.size(); ++i)
    ctl.rtpSetFitPrintColumn(i, job.fitColumns[i].first, job.fitColumns[i].second);
  // Pre-printed paper keeps the widths its layout dictates, so the page fitting is left to plain
  // paper.
  if (!job.prePrintedLayout) {
    PrnBindEnv bind = PrnBindEnv::From(env);
    // Own widths apply when either the environment or the job asks for them; the job cannot switch
    // them off.
    bind.ownWidths = bind.ownWidths || job.ownWidths;
    basPrnUse::FitBookPage(ctl, job.format, bind);
  }
  ctl.SetlngrtpBorderType(1);
  ctl.SetbrtpDelRowHeightIs0(true);
  ctl.SetlngrtpStartPageNo(job.startPage);
  if (job.bodyRows > 0) ctl.SetlngrtpBodyRows(job.bodyRows);
  int code = 0;
  if (preview) {
    ctl.rtpSetParent(parent);
    code = ctl.rtpPrintPreviewAndWait();
  } else {
    // Output to a PDF runs without the setup dialog, even when the job asks for it.
    ctl.SetbrtpUseSetupDialog(job.setupDialog && job.pdf.isEmpty());
    ctl.SetDocument(job.document);
    code = ctl.rtpPrinting();
  }
  // A quiet job only loses the message; the code still reaches the caller.
  if (!job.quietFailure) ZwMain::ShowPrnError(code, preview ? PrnAction::Preview : PrnAction::Print);
  return code;
}

int PrintTable(LedgerEnv& env, bool preview, const QTableWidget& table, const QList<bool>& numeric,
               const QString& format, const QStringList& titles, QWidget* parent, const QString& pdf) {
  // An empty table prints nothing and shows no message; the caller has only the -1 to go by.
  if (table.rowCount() == 0) return -1;
  RbbPrintGrid grid(table, numeric);
  PrintJob job;
  job.format = format;
  job.titles = titles;
  job.repeatEnd = 2;
  job.pdf = pdf;
  // The same object serves as body and header; a table whose header is hidden prints without one.
  return PrintGrid(env, preview, grid, table.horizontalHeader()->isHidden() ? nullptr : &grid, job, parent);
}

void DataOutGrid(IPrintGrid& grid, const QStringList& names, const QList<int>& types,
                 const QList<int>& sizes) {
  TablePrintControl ctl;
  ctl.SetobjrtpBodyGrid(&grid);
  basPrnUse::PrintToFile(ctl, names, types, sizes);
}

void SetupTable(LedgerEnv& env, const QString& format) {
  TablePrintControl ctl;
  basPrnUse::PageSetup(format, ctl, PrnBindEnv::From(env));
}

}  // namespace books
