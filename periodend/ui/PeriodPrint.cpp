// Printing of the period-end lists; see PeriodPrint.h.
#include "periodend/ui/PeriodPrint.h"

#include <QHeaderView>
#include <QTableWidget>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"
#include "posting/ui/PostingPrint.h"
#include "printctl/MemoryPrintGrid.h"

namespace PeriodPrint {

// Copies a table widget, header row first, into a memory grid and passes it with the title texts
// to PostingPrint for printing or preview. Only database errors are caught here; they are logged
// before the message is shown.
void PrintTable(LedgerEnv& env, const QTableWidget& table, const QStringList& titleTexts, const QString& format,
                int action, QWidget* parent) {
  try {
    QStringList texts = titleTexts;
    // These go after the caller's own titles, so with two titles the unit name becomes the third
    // text.
    texts << QStringLiteral("核算单位:") + env.Options().UnitName() << QStringLiteral("制表:") + env.User().UserName
          << PostingPrint::PrintDateText();
    const QString head = PostingPrint::HeaderTable(env, QStringLiteral("ZPDJ_Head"), texts);
    MemoryPrintGrid grid(table.columnCount(), 1);
    QStringList header;
    for (int c = 0; c < table.columnCount(); ++c) {
      // Null for a column without a header item; the blank text keeps later headings in place.
      const QTableWidgetItem* h = table.horizontalHeaderItem(c);
      header << (h ? h->text() : QString());
    }
    grid.AddRow(header);
    for (int r = 0; r < table.rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < table.columnCount(); ++c) {
        // Cells never set are null as well.
        const QTableWidgetItem* item = table.item(r, c);
        cells << (item ? item->text() : QString());
      }
      grid.AddRow(cells);
    }
    // A 100-pixel column gets width 1500.
    for (int c = 0; c < table.columnCount(); ++c) grid.SetColWidth(c, table.columnWidth(c) * 15);
    grid.SetFont(table.font());
    // Any action other than 1 gives a preview.
    PostingPrint::Run(env, action == 1 ? PostingPrint::Mode::Print : PostingPrint::Mode::Preview, head, grid, format, 0,
                      parent);
  } catch (const DbError& e) {
    Log::Failure(glPosting, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, parent);
  }
}

}  // namespace PeriodPrint
