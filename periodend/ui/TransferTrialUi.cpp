// Grids and confirmation of the generators' trial tables.
#include "periodend/ui/TransferTrialUi.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTableWidget>

#include "outside/DbConnection.h"
#include "outside/Log.h"
#include "outside/ui/WidgetReporter.h"
#include "periodend/PeriodendLog.h"
#include "periodend/TransferGenLine.h"
#include "periodend/ui/basZZUi.h"

namespace TransferTrial {

// Builds the parts a generator's trial window is put together from and turns its confirmed lines
// into a voucher. A window gets its table from NewGrid, fills it through AddRow and places it with
// Arrange, while AddButtons ties the foot to the caller's callbacks. WriteAndHandOver stands apart
// from the widgets: it takes the lines as data, without reading them back from a grid, and reports
// through boxes on the parent.
QTableWidget* NewGrid(QWidget* parent, const QStringList& captions, const QList<int>& widths) {
  auto* grid = new QTableWidget(0, int(captions.size()), parent);
  grid->setHorizontalHeaderLabels(captions);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->verticalHeader()->setVisible(false);
  grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  for (int c = 0; c < widths.size() && c < captions.size(); ++c) {
    if (widths[c] == 0) {
      grid->setColumnHidden(c, true);
    } else {
      // Fifteen twips make a pixel at 96 dpi: 1500 becomes 100, and 1000 becomes 66 because the
      // division drops the rest.
      grid->setColumnWidth(c, widths[c] / 15);  // twips to pixels
    }
  }
  return grid;
}

int AddRow(QTableWidget* grid, const QStringList& cells, const QList<int>& right) {
  const int row = grid->rowCount();
  grid->insertRow(row);
  // Surplus texts are dropped, and columns without a text get no item, so item() is null there.
  for (int c = 0; c < cells.size() && c < grid->columnCount(); ++c) {
    auto* item = new QTableWidgetItem(cells[c]);
    item->setTextAlignment(Qt::AlignVCenter | (right.contains(c) ? Qt::AlignRight : Qt::AlignLeft));
    grid->setItem(row, c, item);
  }
  return row;
}

void AddButtons(QDialog* window, QBoxLayout* foot, const QString& cancel, const std::function<void(int)>& print,
                const std::function<void()>& confirm) {
  auto* printButton = new QPushButton(QStringLiteral("打印"), window);
  auto* preview = new QPushButton(QStringLiteral("预览"), window);
  auto* ok = new QPushButton(QStringLiteral("确定"), window);
  auto* cancelButton = new QPushButton(cancel, window);
  for (QPushButton* b : {printButton, preview, ok, cancelButton}) foot->addWidget(b);
  QObject::connect(printButton, &QPushButton::clicked, window, [print] { print(3); });
  QObject::connect(preview, &QPushButton::clicked, window, [print] { print(2); });
  // 确定 does not close the window by itself; whether it closes is up to `confirm`.
  QObject::connect(ok, &QPushButton::clicked, window, [confirm] { confirm(); });
  QObject::connect(cancelButton, &QPushButton::clicked, window, &QDialog::reject);
}

void Arrange(QDialog* window, QLayout* head, QTableWidget* grid, QLayout* foot) {
  auto* layout = new QVBoxLayout(window);
  layout->addLayout(head);
  layout->addWidget(grid);
  layout->addLayout(foot);
  window->resize(1100, 500);
}

bool WriteAndHandOver(LedgerEnv& env, QWidget* parent, const QList<GeneratedLine>& lines, const QString& nothing,
                      const HandOver& handOver) {
  WidgetReporter reporter(parent);
  try {
    VouchTemp table(env);
    // Comes before the empty check, so the work table is rebuilt even by a run that has no lines.
    table.Rebuild();
    if (lines.isEmpty()) {
      reporter.Info(QStringLiteral("转账"), nothing);
      return false;
    }
    if (!TransferGen::AddVoucherChecked(table, reporter, lines)) return false;
    // An empty hand-over is skipped and still counts as success; a DbError thrown inside it is
    // shown below and answers false.
    if (handOver) handOver(table);
    return true;
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    basZZ::TransferError(e.Text(), parent);
    return false;
  }
}

}  // namespace TransferTrial
