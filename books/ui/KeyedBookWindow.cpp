// The shared pieces of the auxiliary detail-ledger windows; see
// KeyedBookWindow.h.
#include "books/ui/KeyedBookWindow.h"

#include <QAction>
#include <QDate>
#include <QHeaderView>
#include <QTableView>
#include <QToolBar>

#include "bookframe/mdlBmXmDataOut.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"

namespace books {

// Builds the table view over a caller's row model, converts column widths between layout twips and
// screen pixels, fills the toolbar, and exports or prints the grid as shown. GridWidthsTwips
// answers widths in the form DataOutGrid and PrintGrid take, with 0 marking a hidden column; both
// build a temporary print grid from the model and those widths. The functions keep no state
// between calls.
QTableView* MakeKeyedGrid(QWidget* parent, KeyedBookModel* model, const std::function<void()>& drill,
                          const std::function<void()>& menu) {
  auto* grid = new QTableView(parent);
  grid->setModel(model);
  grid->verticalHeader()->hide();
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setWordWrap(false);
  QObject::connect(grid, &QTableView::doubleClicked, grid, [drill] { drill(); });
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(grid, &QWidget::customContextMenuRequested, grid, [menu] { menu(); });
  return grid;
}

void ApplyGridWidths(QTableView* grid, const mdlBmXm::PrnGridLayout& layout,
                     const QHash<int, int>& minPixels) {
  for (int c = 0; c < layout.cols.size(); ++c) {
    const int width = layout.cols[c].width;
    grid->setColumnHidden(c, width == 0);
    // The division drops the remainder: 100 twips become 6 pixels, which GridWidthsTwips reads
    // back as 90. Widths of 1 to 14 twips would give 0 pixels, hence the floor of 1; a column
    // missing from minPixels counts as 0.
    if (width > 0) grid->setColumnWidth(c, qMax(qMax(1, width / kTwipsPerPixel), minPixels.value(c)));
  }
}

QList<int> GridWidthsTwips(const QTableView* grid, int columns) {
  QList<int> widths;
  for (int c = 0; c < columns; ++c)
    widths << (grid->isColumnHidden(c) ? 0 : grid->columnWidth(c) * kTwipsPerPixel);
  return widths;
}

void AddToolCommands(QToolBar* bar, const QList<ToolCommand>& commands, const std::function<bool()>& busy) {
  for (const ToolCommand& b : commands) {
    if (!b.shown) continue;
    QAction* a = bar->addAction(QString::fromUtf8(b.caption));
    a->setObjectName(QString::fromUtf8(b.caption));
    a->setToolTip(QString::fromUtf8(b.tip));
    // busy is asked at each click, not when the bar is built, and an empty busy counts as not
    // busy. run is captured by copy, so the command list need not outlive this call.
    QObject::connect(a, &QAction::triggered, bar, [run = b.run, busy] {
      if (!busy || !busy()) run();
    });
    if (b.separator) bar->addSeparator();
  }
}

QList<int> OutTypes(int columns, const FigureColumns& f) {
  const QSet<int> numbers{f.price, f.rate, f.debitQty, f.creditQty, f.balQty, f.balPrice, f.balRate};
  const QSet<int> money{f.debitFc, f.debitAmt, f.creditFc, f.creditAmt, f.balFc, f.balAmt};
  QList<int> types;
  // numbers is tested first, so a column index found in both sets goes out as 7.
  for (int c = 0; c < columns; ++c) types << (numbers.contains(c) ? 7 : money.contains(c) ? 5 : 10);
  return types;
}

void DataOutGrid(const KeyedBookModel& model, const QList<int>& widths, const QList<int>& types,
                 bool amountStyle, IPrintUi* ui) {
  // DataOut gets this grid as a bare pointer, so the owner has to live until that call returns.
  auto grid = PrintGridOf(model, widths);
  const auto fields = mdlBmXmPrint::GridFields(*grid, types, amountStyle);
  TablePrintControl ctl;
  if (ui) ctl.SetUi(ui);
  mdlBmXmPrint::DataOut(ctl, grid.get(), nullptr, fields, ui);
}

bool PrintGrid(LedgerEnv& env, const KeyedBookModel& model, const QList<int>& widths, const QString& key,
               const mdlBmXmPrint::WindowTexts& texts, const QString& style, bool preview,
               const mdlBmXmPrint::PrintArgs& args, TablePrintControl* ctl) {
  auto grid = PrintGridOf(model, widths);
  TablePrintControl own;
  mdlBmXmPrint::PrintTarget target;
  // target holds bare pointers to locals (grid, and own when ctl is null), so it is good only
  // within this call.
  target.ctl = ctl ? ctl : &own;
  target.grid = grid.get();
  return mdlBmXmPrint::PrintProcess(env, key, texts, style,
                                    preview ? mdlBmXmPrint::kPreview : mdlBmXmPrint::kPrint, args, target, 0,
                                    QDate::currentDate());
}

}  // namespace books
