#include "cashier/ui/CashierPrint.h"

#include <QHeaderView>
#include <algorithm>
#include <QTableView>

#include "cashier/CashierLog.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"
#include "posting/ui/PostingPrint.h"
#include "printctl/MemoryPrintGrid.h"

namespace CashierPrint {

std::unique_ptr<MemoryPrintGrid> GridOf(const QTableView& table, bool withHeading, int ownHeadingRows) {
  const QAbstractItemModel& m = *table.model();
  const int cols = m.columnCount(), rows = m.rowCount();
  const int heading = withHeading ? 0 : std::clamp(ownHeadingRows, 0, rows);
  auto grid = std::make_unique<MemoryPrintGrid>(cols, withHeading ? 1 : heading);
  if (withHeading) {
    QStringList heading;
    for (int c = 0; c < cols; ++c) heading << m.headerData(c, Qt::Horizontal).toString();
    grid->AddRow(heading);
  }
  for (int r = 0; r < rows; ++r) {
    QStringList cells;
    for (int c = 0; c < cols; ++c) cells << m.index(r, c).data().toString();
    // A heading caption stands in every column it spans, which joins them
    // (a cell inside a span answers the span's width too: each span once).
    for (int c = 0; r < heading && c < cols;) {
      const int span = std::max(1, table.columnSpan(r, c));
      for (int k = 1; k < span && c + k < cols; ++k) cells[c + k] = cells[c];
      c += span;
    }
    const int row = grid->AddRow(cells);
    if (table.isRowHidden(r)) grid->SetRowHeight(row, 0);
  }
  // A heading of its own rows prints as joined captions, whose grid codes
  // its columns' alignments then take (0 left, 1 right, 2 centre).
  const bool joined = heading > 1;
  grid->SetJoinedHeader(joined);
  for (int c = 0; c < cols; ++c) {
    grid->SetColWidth(c, table.isColumnHidden(c) ? 0 : table.columnWidth(c) * 15);
    // The column's first cell below a heading of its own that holds a text.
    int probe = heading < rows ? heading : -1;
    for (int r = heading; r < rows && heading > 0; ++r)
      if (!m.index(r, c).data().toString().isEmpty()) {
        probe = r;
        break;
      }
    const Qt::Alignment a =
        probe >= 0 ? Qt::Alignment(m.index(probe, c).data(Qt::TextAlignmentRole).toInt()) : Qt::Alignment();
    if (joined)
      grid->SetColAlignment(c, (a & Qt::AlignRight) ? 1 : (a & Qt::AlignHCenter) ? 2 : 0);
    else
      grid->SetColAlignment(c, (a & Qt::AlignRight) ? 7 : (a & Qt::AlignHCenter) ? 4 : 1);
  }
  grid->SetFont(table.font());
  return grid;
}

void Print(LedgerEnv& env, const QTableView& table, const QStringList& title, const QString& format, int action,
           QWidget* parent, bool withHeading, int ownHeadingRows) {
  try {
    QStringList texts = title;
    texts << QStringLiteral("核算单位:") + env.Options().UnitName() << QStringLiteral("制表:") + env.User().UserName
          << PostingPrint::PrintDateText();
    const QString head = PostingPrint::HeaderTable(env, QStringLiteral("ZPDJ_Head"), texts);
    auto grid = GridOf(table, withHeading, ownHeadingRows);
    PostingPrint::Run(env, action == 1 ? PostingPrint::Mode::Print : PostingPrint::Mode::Preview, head, *grid, format,
                      0, parent);
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, parent);
  }
}

void DataOut(const QTableView& table, const QList<int>& columns, const QStringList& names, const QList<int>& types,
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
