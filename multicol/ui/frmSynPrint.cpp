// The comprehensive ledger's print; see frmSynPrint.h.
#include "multicol/ui/frmSynPrint.h"

#include <QDate>
#include <QLabel>
#include <QTableView>

#include "bookframe/PrnBindEnv.h"
#include "bookframe/ZwMainPrn.h"
#include "bookframe/basPrnUse.h"
#include "books/ui/BookPrint.h"
#include "multicol/ui/DlPrint.h"
#include "multicol/ui/DlzPrintGrid.h"
#include "multicol/ui/frmSynDis.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"

template class HeadedPrintGrid<ZhModel, basSynDL::ZhLayout>;

ZhPrintGrid::ZhPrintGrid(const ZhModel& model, const basSynDL::ZhLayout& layout, QList<int> columns,
                         QList<int> widths, QFont font, bool headings)
    : HeadedPrintGrid(model, layout, std::move(columns), std::move(widths), headings, std::move(font),
                      basSynDL::ZhLayout::kHeadingRows) {}

namespace basSynDL {

void PrintSynDL(LedgerEnv& env, frmSynDis& w, bool preview) {
  QList<int> cols, widths;
  for (int c = 0; c < w.Layout().ColumnCount(); ++c)
    if (!w.Grid()->isColumnHidden(c)) {
      cols << c;
      widths << w.Layout().columns[c].width;
    }
  ZhPrintGrid grid(w.Model(), w.Layout(), cols, widths, w.Grid()->font());
  try {
    // The multi-column heading row: the months under the ledger's name as
    // its title, the auxiliary line as the window shows it, the company,
    // the maker and the date in the tail.
    const QString title = w.LblHeader()->text().trimmed();
    const QStringList texts = {
        w.LblMonth()->text(),
        QString(),
        QString(),
        (w.Captions().lblAssInfo + QLatin1Char(' ') + w.Captions().lblAss1).trimmed(),
        QStringLiteral("本币名称：") + env.Options().CurName(),
        title,
        QString(),
        QStringLiteral("单位：") + env.Options().UnitName(),
        QStringLiteral("制表：") + env.User().UserName,
        QStringLiteral("打印日期：") + QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"))};
    // The title table goes when the print is over.
    const books::TitleTable table(env, QStringLiteral("SynDL"), texts);
    TablePrintControl ctl;
    const PrnBindEnv bind = PrnBindEnv::From(env);
    basPrnUse::InitPrnCtl(ctl, table.Name(), &grid, QStringLiteral("GLDlGroup"), bind);
    basPrnUse::UseDlTemplates(ctl, bind);
    ctl.SetlngrtpBorderType(1);
    // One sheet across with the default widths, as the multi-column ledger.
    basPrnUse::FitBookPage(ctl, QStringLiteral("GLDlGroup"), bind);
    ctl.SetstrrtpQueueName(title);
    int code = 0;
    if (preview) {
      ctl.rtpSetParent(&w);
      code = ctl.rtpPrintPreviewAndWait();
    } else {
      code = ctl.rtpPrinting();
    }
    ZwMain::ShowPrnError(code, preview ? PrnAction::Preview : PrnAction::Print);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, &w);
  }
}

void DataOutSynDL(frmSynDis& w) {
  if (w.Model().rowCount() <= ZhLayout::kHeadingRows) return;
  const OutputColumns out = OutputColumnsOf(w.Layout().columns);
  ZhPrintGrid grid(w.Model(), w.Layout(), out.cols, out.widths, w.Grid()->font(), false);
  WriteOutput(grid, out);
}

}  // namespace basSynDL
