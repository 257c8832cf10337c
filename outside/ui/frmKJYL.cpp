// The accounting calendar window; see frmKJYL.h.
#include "outside/ui/frmKJYL.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "outside/LedgerEnv.h"
#include "outside/ui/PubMod1Windows.h"

frmKJYL::frmKJYL(LedgerEnv* env, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmKJYL"));
  setWindowTitle(QStringLiteral("会计日历"));
  auto* layout = new QVBoxLayout(this);
  MsGrid1 = new QTableWidget(KjqjInfo::kPeriods, 3, this);
  MsGrid1->setObjectName(QStringLiteral("MsGrid1"));
  MsGrid1->setHorizontalHeaderLabels(
      {QStringLiteral("期间"), QStringLiteral("开始日期"), QStringLiteral("结束日期")});
  MsGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  MsGrid1->verticalHeader()->setVisible(false);
  MsGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MsGrid1->setColumnWidth(0, 50);
  MsGrid1->setColumnWidth(1, 100);
  MsGrid1->setColumnWidth(2, 100);
  layout->addWidget(MsGrid1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  Command1 = new QPushButton(QStringLiteral("退出"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  buttons->addWidget(Command1);
  layout->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
  if (env) fill(*env);
  MsGrid1->setCurrentCell(0, 1);
  const int rowsHeight = MsGrid1->horizontalHeader()->sizeHint().height() +
                         KjqjInfo::kPeriods * MsGrid1->verticalHeader()->defaultSectionSize() + 4;
  MsGrid1->setMinimumHeight(rowsHeight);
  MsGrid1->setMinimumWidth(MsGrid1->horizontalHeader()->length() + 4);
  PubMod1::SetFormIcon(this);
}

void frmKJYL::fill(LedgerEnv& env) {
  const KjqjInfo& periods = env.Periods();
  for (int i = 0; i < KjqjInfo::kPeriods; ++i) {
    const QString texts[3] = {QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                              env.DateToStr(periods.PeriodDate(i, 0)),
                              env.DateToStr(periods.PeriodDate(i, 1))};
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem(texts[c]);
      item->setTextAlignment(Qt::AlignCenter);
      MsGrid1->setItem(i, c, item);
    }
  }
}
