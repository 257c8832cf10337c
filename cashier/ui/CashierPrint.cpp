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

std::unique_ptr<MemoryPrintGrid> GridOf(const QTableView& table, bool withHeading, int headRows) {
  const QAbstractItemModel& m = *table.model();
  const int cols = m.columnCount(), rows = m.rowCount();
  headRows = std::clamp(headRows, 0, rows);
  auto grid = std::make_unique<MemoryPrintGrid>(cols, (withHeading ? 1 : 0) + headRows);
  if (withHeading) {
    QStringList heading;
    for (int c = 0; c < cols; ++c) heading << m.headerData(c, Qt::Horizontal).toString();
    grid->AddRow(heading);
  }
  for (int r = 0; r < rows; ++r) {
    QStringList cells;
    for (int c = 0; c < cols; ++c) cells << m.index(r, c).data().toString();
    // A caption the window spans over several columns of a heading row
    // stands in each of them, so that the print joins them into one cell.
    if (r < headRows)
      for (int c = 0; c < cols; c += std::max(1, table.columnSpan(r, c)))
        for (int s = 1; s < table.columnSpan(r, c) && c + s < cols; ++s) cells[c + s] = cells[c];
    const int row = grid->AddRow(cells);
    if (table.isRowHidden(r)) grid->SetRowHeight(row, 0);
  }
  // The body's alignment is that of its first row; a grid whose heading
  // rows are joined reads the codes of the extended grid.
  const bool joined = headRows > 0;
  grid->SetJoinedHeader(joined);
  for (int c = 0; c < cols; ++c) {
    grid->SetColWidth(c, table.isColumnHidden(c) ? 0 : table.columnWidth(c) * 15);
    const Qt::Alignment a = rows > headRows
                                ? Qt::Alignment(m.index(headRows, c).data(Qt::TextAlignmentRole).toInt())
                                : Qt::Alignment();
    const int code = (a & Qt::AlignRight) ? 7 : (a & Qt::AlignHCenter) ? 4 : 1;
    grid->SetColAlignment(c, joined ? MemoryPrintGrid::JoinedAlignment(code) : code);
  }
  grid->SetFont(table.font());
  return grid;
}

namespace {
// The fields of the title work table as the page heading and foot print
// them: the title, the unit, the window's first own text (an account) and
// the others after it, the maker and the print date. `title` holds the
// title, then the window's own texts, where blanks and the caption "页号："
// stand for nothing (the page prints its number itself).
QStringList TitleFields(LedgerEnv& env, const QStringList& title) {
  QStringList own;
  for (int i = 1; i < title.size(); ++i)
    if (!title[i].trimmed().isEmpty() && title[i] != QStringLiteral("页号：")) own << title[i];
  return {title.value(0),
          QStringLiteral("核算单位:") + env.Options().UnitName().trimmed(),
          own.value(0),
          own.mid(1).join(QStringLiteral("  ")),
          QStringLiteral("制表:") + env.User().UserName.trimmed(),
          PostingPrint::PrintDateText()};
}
}  // namespace

void Print(LedgerEnv& env, const QTableView& table, const QStringList& title, const QString& format, int action,
           QWidget* parent, bool withHeading, int headRows) {
  try {
    const QString head = PostingPrint::HeaderTable(env, QStringLiteral("ZPDJ_Head"), TitleFields(env, title));
    auto grid = GridOf(table, withHeading, headRows);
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
