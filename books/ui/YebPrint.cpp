// Printing of the balance table; see YebPrint.h.
#include "books/ui/YebPrint.h"

#include "bookframe/PrnBindEnv.h"
#include "bookframe/ZwMainPrn.h"
#include "bookframe/basPrnUse.h"
#include "books/ui/PrePrintedGrid.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "posting/ui/PostingPrint.h"
#include "printctl/TablePrintControl.h"

int YebPrintGrid::RowHeight(int row) const {
  const size_t r = static_cast<size_t>(row);
  if (r < hidden_.size() && hidden_[r]) return 0;
  if (!layout_.textRowsShown && rows_[r].Code().trimmed().isEmpty()) return 0;
  return rowHeight_;
}

void YebPrintHeader::GroupRange(int g, int& first, int& last) const {
  if (g < 0 || g >= layout_.groups.size()) {
    first = last = -1;
    return;
  }
  first = layout_.groups[g].first;
  last = layout_.groups[g].last;
}

namespace YebPrint {

WorkTableGuard::~WorkTableGuard() {
  try {
    env_.WorkDb().Execute(QStringLiteral("DROP TABLE IF EXISTS ") + DbConnection::CheckIdentifier(table_));
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
}

int Print(LedgerEnv& env, int mode, YebPrintGrid& grid, YebPrintHeader& header, const QString& format,
          const Titles& titles, QWidget* parent, const QString& pdf) {
  const QString title = QStringLiteral("发生额及余额表") + (titles.incomplete ? QStringLiteral("（不完整）") : QString());
  const QString table = PostingPrint::HeaderTable(
      env, QStringLiteral("yeprn"),
      {title, QStringLiteral("核算单位：") + env.Options().UnitName().trimmed(), titles.months,
       QStringLiteral("本币名称：") + env.Options().CurName(),
       QStringLiteral("制表：") + env.User().UserName.trimmed(), PostingPrint::PrintDateText()});
  const WorkTableGuard drop(env, table);
  TablePrintControl ctl;
  if (!pdf.isEmpty()) ctl.SetPdfOutput(pdf);
  ctl.SetlngrtpBorderType(1);
  // The stored page set-up of the format decides paper and margins.
  const QString formatName = YebLayout::PrintFormat(QStringLiteral("GLYeb"), format);
  const PrnBindEnv bind = PrnBindEnv::From(env);
  basPrnUse::InitPrnCtl(ctl, table, &grid, formatName, bind, &header, 0, grid.FixedCols());
  // The job, its PDF and the file proposed are named after the book, not
  // the control's word for every book ("账类").
  ctl.SetstrrtpQueueName(title);
  ctl.SetbrtpDelRowHeightIs0(true);
  // One sheet across as every book, its columns sized for the figures they
  // print, and the table is read as a whole: one wider than the sheet is
  // scaled to it even under widths of the user's own, rather than continued
  // on sheets to the right, which would carry a closing side alone under
  // the first page's number.
  PrnBindEnv fit = bind;
  fit.ownWidths = false;
  basPrnUse::FitBookPage(ctl, formatName, fit);
  int code = 0;
  if (mode == 2) {
    ctl.rtpSetParent(parent);
    code = ctl.rtpPrintPreviewAndWait();
  } else {
    ctl.SetbrtpUseSetupDialog(pdf.isEmpty());
    code = ctl.rtpPrinting();
  }
  ZwMain::ShowPrnError(code, mode == 2 ? PrnAction::Preview : PrnAction::Print);
  return code;
}

int PrintPrePrinted(LedgerEnv& env, int mode, const std::vector<YebRow>& rows, const YebPrintGrid& grid,
                    const books::preprinted::Layout& layout, const QStringList& titles, QWidget* parent,
                    const QString& pdf) {
  // The paper takes the rows the table shows; hidden ones leave no line.
  std::vector<int> shown;
  for (int r = 0; r < grid.Rows(); ++r)
    if (grid.RowHeight(r) > 0) shown.push_back(r);
  books::PrePrintedGrid body(books::preprinted::Book::Balance, layout, static_cast<int>(shown.size()),
                             [&](int row, int col) {
                               return books::preprinted::BalanceFieldCell(
                                   rows[static_cast<size_t>(shown[static_cast<size_t>(row)])].cells,
                                   layout.fields.value(col).kind);
                             });
  books::PrintJob job;
  job.tableBase = QStringLiteral("yeZbprn");
  job.titles = titles;
  job.tailTitles = books::PrePrintedTail(env);
  job.pdf = pdf;
  books::FitJobToLayout(job, body, layout.table);
  return books::PrintGrid(env, mode == 2, body, &body, job, parent);
}

void Setup(LedgerEnv& env, const QString& format) {
  TablePrintControl ctl;
  basPrnUse::PageSetup(YebLayout::PrintFormat(QStringLiteral("GLYeb"), format), ctl, PrnBindEnv::From(env));
}

}  // namespace YebPrint
