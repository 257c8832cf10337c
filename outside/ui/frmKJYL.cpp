// The accounting calendar window; see frmKJYL.h.
#include "outside/ui/frmKJYL.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "outside/LedgerEnv.h"
#include "outside/ui/PubMod1Windows.h"

// Shows accounting periods as a read-only table of three columns, filled once while the window is
// built. Either the caller hands over finished rows or RowsOf reads them from the ledger
// environment; both ways meet in the constructor that takes rows. A null environment gives rows of
// empty strings, one for each period, so the grid keeps its shape.
frmKJYL::frmKJYL(LedgerEnv* env, QWidget* parent)
    : frmKJYL(env ? RowsOf(*env) : Rows(KjqjInfo::kPeriods), parent) {}

frmKJYL::frmKJYL(const Rows& rows, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmKJYL"));
  setWindowTitle(QStringLiteral("会计日历"));
  MsGrid1 = new QTableWidget(static_cast<int>(rows.size()), 3, this);
  MsGrid1->setObjectName(QStringLiteral("MsGrid1"));
  MsGrid1->setHorizontalHeaderLabels(
      {QStringLiteral("期间"), QStringLiteral("开始日期"), QStringLiteral("结束日期")});
  MsGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // Twips are 1/1440 inch, so 400 of them are 26 pixels at 96 dpi after the integer division.
  MsGrid1->horizontalHeader()->setFixedHeight(logicalDpiY() * 400 / 1440);
  MsGrid1->verticalHeader()->setVisible(false);
  MsGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem(rows[r][c]);
      item->setTextAlignment(Qt::AlignCenter);
      MsGrid1->setItem(r, c, item);
    }
  }
  // The designed widths, widened where the screen's font needs more room.
  MsGrid1->resizeColumnsToContents();
  // At 96 dpi these are 33, 72 and 72 pixels; a column takes the larger of this and its measured
  // content plus 8.
  const int widths[] = {500, 1080, 1080};  // twips
  for (int c = 0; c < 3; ++c)
    MsGrid1->setColumnWidth(c, std::max(MsGrid1->columnWidth(c) + 8, logicalDpiX() * widths[c] / 1440));
  MsGrid1->setCurrentCell(0, 1);
  // Read after the widths are set, since the header's length is the sum of the columns.
  MsGrid1->setMinimumWidth(MsGrid1->horizontalHeader()->length() + 4);
  MsGrid1->setMinimumHeight(MsGrid1->horizontalHeader()->height() +
                            MsGrid1->rowCount() * MsGrid1->verticalHeader()->defaultSectionSize() + 4);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MsGrid1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  Command1 = new QPushButton(QStringLiteral("退出"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setDefault(true);
  buttons->addWidget(Command1);
  layout->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
  PubMod1::SetFormIcon(this);
}

// Periods count from 0 here and from 1 on screen: index 2 becomes "03". The second argument of
// PeriodDate picks the first day (0) or the last (1).
frmKJYL::Rows frmKJYL::RowsOf(LedgerEnv& env) {
  const KjqjInfo& periods = env.Periods();
  Rows rows;
  for (int i = 0; i < KjqjInfo::kPeriods; ++i)
    rows.append({QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), env.DateToStr(periods.PeriodDate(i, 0)),
                 env.DateToStr(periods.PeriodDate(i, 1))});
  return rows;
}

void frmKJYL::keyPressEvent(QKeyEvent* event) {
  // Enter closes like Esc, even while the grid has the focus.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    accept();
    return;
  }
  // Other keys keep the dialog's own handling, which Esc needs to close the window.
  QDialog::keyPressEvent(event);
}
