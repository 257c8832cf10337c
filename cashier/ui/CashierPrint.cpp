// Printing of the cashier's lists.
#include "cashier/ui/CashierPrint.h"

#include <QTableWidget>

#include "cashier/ui/CashierReport.h"
#include "outside/LedgerEnv.h"
#include "posting/ui/PostingPrint.h"
#include "printctl/MemoryPrintGrid.h"

namespace CashierPrint {

std::unique_ptr<MemoryPrintGrid> VisibleGrid(const QTableWidget& table) {
  const std::unique_ptr<MemoryPrintGrid> all = PostingPrint::GridOf(table, 0);
  auto grid = std::make_unique<MemoryPrintGrid>(table.columnCount(), 1);
  QStringList header;
  for (int c = 0; c < table.columnCount(); ++c) {
    const QTableWidgetItem* h = table.horizontalHeaderItem(c);
    header << (h ? h->text() : QString());
    grid->SetColWidth(c, all->ColWidth(c));
    grid->SetColAlignment(c, all->ColAlignment(c));
  }
  grid->AddRow(header);
  for (int r = 0; r < all->Rows(); ++r) {
    if (table.isRowHidden(r)) continue;
    QStringList cells;
    for (int c = 0; c < table.columnCount(); ++c) cells << all->TextMatrix(r, c);
    grid->AddRow(cells);
  }
  grid->SetFont(table.font());
  return grid;
}

int Print(LedgerEnv& env, const QTableWidget& table, const QStringList& titleTexts, const QString& format, int action,
          QWidget* parent) {
  try {
    QStringList texts = titleTexts;
    texts << QStringLiteral("核算单位:") + env.Options().UnitName() << QStringLiteral("制表:") + env.User().UserName
          << PostingPrint::PrintDateText();
    // The title work table goes when the print is over, on every path.
    struct Head {
      LedgerEnv& env;
      QString name;
      ~Head() {
        try {
          env.WorkDb().Execute(QStringLiteral("DROP TABLE ") + name);
        } catch (const std::exception& e) {
          CashierReport::Failure(nullptr, e);
        }
      }
    } head{env, PostingPrint::HeaderTable(env, QStringLiteral("ZPDJ_Head"), texts)};
    const std::unique_ptr<MemoryPrintGrid> grid = VisibleGrid(table);
    return PostingPrint::Run(env, action == 1 ? PostingPrint::Mode::Print : PostingPrint::Mode::Preview, head.name,
                             *grid, format, 0, parent);
  } catch (const std::exception& e) {
    CashierReport::Failure(parent, e);
    return -1;
  }
}

void Setup(LedgerEnv& env, const QString& format, QWidget* parent) {
  try {
    PostingPrint::Setup(env, format);
  } catch (const std::exception& e) {
    CashierReport::Failure(parent, e);
  }
}

void DataOut(const QTableWidget& table, const QList<int>& columns, const QStringList& names, const QList<int>& types,
             const QList<int>& sizes, QWidget* parent) {
  try {
    const std::unique_ptr<MemoryPrintGrid> all = VisibleGrid(table);
    const std::unique_ptr<MemoryPrintGrid> chosen = PostingPrint::ColumnsOf(*all, columns);
    PostingPrint::DataOut(*chosen, names, types, sizes);
  } catch (const std::exception& e) {
    CashierReport::Failure(parent, e);
  }
}

}  // namespace CashierPrint
