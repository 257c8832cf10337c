// Printing of the three-column month book; see ZzPrint.h.
#include "books/ui/ZzPrint.h"

#include "bookframe/PrnBindEnv.h"
#include "bookframe/ZwMainPrn.h"
#include "bookframe/basPrnUse.h"
#include "books/YebLayout.h"
#include "books/ui/PrePrintedGrid.h"
#include "books/ui/YebPrint.h"
#include "outside/LedgerEnv.h"
#include "posting/ui/PostingPrint.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"

namespace ZzPrint {

std::unique_ptr<MemoryPrintGrid> Grid(const std::vector<books::BookRow>& rows, const ZzLayout::Layout& layout,
                                      int quanDecimals, const QFont& font) {
  auto grid = std::make_unique<MemoryPrintGrid>(ZzLayout::kCols, 2);
  QStringList top, bottom;
  for (const ZzLayout::Column& c : layout.columns) {
    top << c.top;
    bottom << c.bottom;
  }
  grid->AddRow(top);
  grid->AddRow(bottom);
  for (const books::BookRow& r : rows) grid->AddRow(ZzLayout::Cells(r, quanDecimals));
  for (int c = 0; c < ZzLayout::kCols; ++c) {
    const ZzLayout::Column& col = layout.columns[static_cast<size_t>(c)];
    grid->SetColWidth(c, col.width);
    // The layout's codes are the report grid's, as a joined header wants them.
    grid->SetColAlignment(c, col.alignment);
  }
  grid->SetFixedCols(3);
  // The group captions (借方, 贷方, 余额 over 数量, 外币, 金额) print too.
  grid->SetJoinedHeader(true);
  grid->SetFont(font);
  return grid;
}

QStringList Titles(LedgerEnv& env, const QString& code, bool incomplete) {
  const QString top = env.GetKmName(code.left(env.GradeLen(0)));
  const QString name = books::AccountTitle(env, code);
  QString side = QStringLiteral("本币名称：") + env.Options().CurName();
  const QString unit = env.GetKmAttr(code, 12).toString();
  const QString cur = env.GetKmAttr(code, 10).toString();
  if (!unit.isEmpty()) side += QStringLiteral("  数量单位：") + unit;
  if (!cur.isEmpty()) side += QStringLiteral("  外币名称：") + cur;
  return {top + QStringLiteral("总账") + (incomplete ? QStringLiteral("（不完整）") : QString()),
          QStringLiteral("核算单位：") + env.Options().UnitName().trimmed(), QStringLiteral("科目：") + name, side,
          QStringLiteral("制表：") + env.User().UserName.trimmed(), PostingPrint::PrintDateText()};
}

namespace {

bool RepeatedColumnsFit(TablePrintControl& ctl, MemoryPrintGrid& grid) {
  const int begin = ctl.lngrtpBodyRepeatBegin(), end = ctl.lngrtpBodyRepeatEnd();
  if (begin < 0 || end < begin) return true;
  qint64 twips = 0;
  for (int c = begin; c <= end + 1 && c < grid.Cols(); ++c) twips += grid.ColWidth(c);
  int left = 0, top = 0, right = 0, bottom = 0;
  ctl.rtpGetMargin(&left, &top, &right, &bottom);
  // Tenths of a millimetre, as the paper and margins are kept.
  return twips * 254 / 1440 < ctl.Page().width - left - right;
}

}  // namespace

int Print(LedgerEnv& env, const Job& job, MemoryPrintGrid& grid, const QString& format, const QStringList& titles) {
  const QString table = PostingPrint::HeaderTable(env, QStringLiteral("ZZprn"), titles);
  const YebPrint::WorkTableGuard drop(env, table);
  TablePrintControl ctl;
  if (!job.pdf.isEmpty()) ctl.SetPdfOutput(job.pdf);
  ctl.SetlngrtpBorderType(1);
  // Paper and margins come from the page set-up stored for the format.
  const QString formatName = YebLayout::PrintFormat(QStringLiteral("GLSl"), format);
  PrnBindEnv bind = PrnBindEnv::From(env);
  bind.ownWidths = bind.ownWidths || job.ownWidths;
  basPrnUse::InitPrnCtl(ctl, table, &grid, formatName, bind, nullptr, 0, 3);
  // Named after the book (its first title), not "账类".
  ctl.SetstrrtpQueueName(titles.value(0).trimmed());
  basPrnUse::FitBookPage(ctl, formatName, bind);
  // A page whose summary fills the sheet is one sheet across and repeats
  // nothing: 月 to 摘要 with the summary at the sheet's width would read as
  // a block too wide for the sheets it repeats on.
  if (ctl.rtpFillColumn() >= 0) {
    ctl.SetlngrtpBodyRepeatBegin(0);
    ctl.SetlngrtpBodyRepeatEnd(-1);
  }
  // Sheets across repeat 月 to 摘要 on each sheet: when those with the next
  // column are wider than the sheet no sheet can carry them, and the book is
  // scaled to the sheet rather than refused.
  if (ctl.lngrtpStressOrPagedFlag() != 0 && !RepeatedColumnsFit(ctl, grid)) ctl.SetlngrtpStressOrPagedFlag(0);
  int code = 0;
  if (job.mode == 2) {
    ctl.rtpSetParent(job.parent);
    code = ctl.rtpPrintPreviewAndWait();
  } else {
    ctl.SetbrtpUseSetupDialog(job.useSetupDialog && job.pdf.isEmpty());
    ctl.SetDocument(job.document);
    code = ctl.rtpPrinting();
  }
  if (job.quietFailure)
    return code;
  if (job.reporter)
    ZwMain::ShowPrnError(code, *job.reporter);
  else
    ZwMain::ShowPrnError(code, job.mode == 2 ? PrnAction::Preview : PrnAction::Print);
  return code;
}

int PrintPrePrinted(LedgerEnv& env, const Job& job, const std::vector<books::BookRow>& rows,
                    const books::preprinted::Layout& layout, int quanDecimals, const QStringList& titles) {
  books::PrePrintedGrid grid(books::preprinted::Book::General, layout, static_cast<int>(rows.size()),
                             [&rows, &layout, quanDecimals](int row, int col) {
                               return books::preprinted::GeneralFieldCell(
                                   ZzLayout::Cells(rows[static_cast<size_t>(row)], quanDecimals),
                                   layout.fields.value(col).kind);
                             });
  books::PrintJob pj;
  pj.tableBase = QStringLiteral("yeZbprn");
  pj.titles = titles;
  pj.tailTitles = books::PrePrintedTail(env);
  pj.setupDialog = job.useSetupDialog;
  pj.pdf = job.pdf;
  pj.document = job.document;
  pj.quietFailure = job.quietFailure;
  // The month rows of the general ledger's paper are narrow.
  pj.prePrintedFontSize = 8;
  books::FitJobToLayout(pj, grid, layout.table);
  return books::PrintGrid(env, job.mode == 2, grid, &grid, pj, job.parent);
}

QStringList PrePrintedTitles(LedgerEnv& env, const QString& code, int bookFormat) {
  const QString top = env.GetKmName(code.left(env.GradeLen(0)));
  return {bookFormat == 6 ? top + QStringLiteral("总账") : top,
          books::AccountTitle(env, code),
          QString(),
          env.GetKmAttr(code, 10).toString(),
          env.GetKmAttr(code, 12).toString(),
          QString::number(env.LoginDate().Year)};
}

void Setup(LedgerEnv& env, const QString& format) {
  TablePrintControl ctl;
  basPrnUse::PageSetup(YebLayout::PrintFormat(QStringLiteral("GLSl"), format), ctl, PrnBindEnv::From(env));
}

}  // namespace ZzPrint
