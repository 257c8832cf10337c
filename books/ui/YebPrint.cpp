// Printing of the balance table; see YebPrint.h.
#include "books/ui/YebPrint.h"

#include "bookframe/PrnBindEnv.h"
#include "bookframe/ZwMainPrn.h"
#include "bookframe/basPrnUse.h"
#include "outside/LedgerEnv.h"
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

int Print(LedgerEnv& env, int mode, YebPrintGrid& grid, YebPrintHeader& header, const QString& format,
          const Titles& titles, QWidget* parent, const QString& pdf) {
  const QString title = QStringLiteral("发生额及余额表") + (titles.incomplete ? QStringLiteral("（不完整）") : QString());
  const QString table = PostingPrint::HeaderTable(
      env, QStringLiteral("yeprn"),
      {title, QStringLiteral("核算单位：") + env.Options().UnitName().trimmed(), titles.months,
       QStringLiteral("本币名称：") + env.Options().CurName(),
       QStringLiteral("制表：") + env.User().UserName.trimmed(), PostingPrint::PrintDateText()});
  TablePrintControl ctl;
  if (!pdf.isEmpty()) ctl.SetPdfOutput(pdf);
  ctl.SetlngrtpBorderType(1);
  // The stored page set-up of the format decides paper and margins.
  basPrnUse::InitPrnCtl(ctl, table, &grid, YebLayout::PrintFormat(QStringLiteral("GLYeb"), format),
                        PrnBindEnv::From(env), &header, 0, grid.FixedCols());
  ctl.SetbrtpDelRowHeightIs0(true);
  int code = 0;
  if (mode == 2) {
    ctl.rtpSetParent(parent);
    code = ctl.rtpPrintPreview();
  } else {
    ctl.SetbrtpUseSetupDialog(pdf.isEmpty());
    code = ctl.rtpPrinting();
  }
  ZwMain::ShowPrnError(code, mode == 2 ? PrnAction::Preview : PrnAction::Print);
  return code;
}

void Setup(LedgerEnv& env, const QString& format) {
  TablePrintControl ctl;
  basPrnUse::PageSetup(YebLayout::PrintFormat(QStringLiteral("GLYeb"), format), ctl, PrnBindEnv::From(env));
}

}  // namespace YebPrint
