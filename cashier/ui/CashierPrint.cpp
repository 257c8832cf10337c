#include "cashier/ui/CashierPrint.h"

#include <QHeaderView>
#include <QTableWidget>

#include "cashier/CashierLog.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"
#include "posting/ui/PostingPrint.h"
#include "printctl/MemoryPrintGrid.h"

namespace CashierPrint {

std::unique_ptr<MemoryPrintGrid> GridOf(const QTableWidget& table, bool withHeading) {
  auto grid = std::make_unique<MemoryPrintGrid>(table.columnCount(), withHeading ? 1 : 0);
  if (withHeading) {
    QStringList heading;
    for (int c = 0; c < table.columnCount(); ++c) {
      const QTableWidgetItem* h = table.horizontalHeaderItem(c);
      heading << (h ? h->text() : QString());
    }
    grid->AddRow(heading);
  }
  for (int r = 0; r < table.rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < table.columnCount(); ++c) {
      const QTableWidgetItem* item = table.item(r, c);
      cells << (item ? item->text() : QString());
    }
    const int row = grid->AddRow(cells);
    if (table.isRowHidden(r)) grid->SetRowHeight(row, 0);
  }
  for (int c = 0; c < table.columnCount(); ++c) {
    grid->SetColWidth(c, table.isColumnHidden(c) ? 0 : table.columnWidth(c) * 15);
    const QTableWidgetItem* probe = table.rowCount() > 0 ? table.item(0, c) : nullptr;
    const Qt::Alignment a = probe ? Qt::Alignment(probe->textAlignment()) : Qt::Alignment();
    grid->SetColAlignment(c, (a & Qt::AlignRight) ? 7 : (a & Qt::AlignHCenter) ? 4 : 1);
  }
  grid->SetFont(table.font());
  return grid;
}

void Print(LedgerEnv& env, const QTableWidget& table, const QStringList& title, const QString& format, int action,
           QWidget* parent, bool withHeading) {
  try {
    QStringList texts = title;
    texts << QStringLiteral("核算单位:") + env.Options().UnitName() << QStringLiteral("制表:") + env.User().UserName
          << PostingPrint::PrintDateText();
    const QString head = PostingPrint::HeaderTable(env, QStringLiteral("ZPDJ_Head"), texts);
    auto grid = GridOf(table, withHeading);
    PostingPrint::Run(env, action == 1 ? PostingPrint::Mode::Print : PostingPrint::Mode::Preview, head, *grid, format,
                      0, parent);
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, parent);
  }
}

void DataOut(const QTableWidget& table, const QList<int>& columns, const QStringList& names, const QList<int>& types,
             const QList<int>& sizes, bool withHeading) {
  auto grid = GridOf(table, withHeading);
  auto chosen = PostingPrint::ColumnsOf(*grid, columns);
  PostingPrint::DataOut(*chosen, names, types, sizes);
}

void Setup(LedgerEnv& env, const QString& format, QWidget* parent) {
  try {
    PostingPrint::Setup(env, format);
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, parent);
  }
}

}  // namespace CashierPrint
