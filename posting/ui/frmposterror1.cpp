// The not-postable list; see frmposterror1.h.
#include "posting/ui/frmposterror1.h"
#include "posting/ui/PostingWidgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "posting/JzProcs.h"

// Builds the whole dialog in its constructor: the widgets come first, then one query supplies both
// the count in lbl1 and the rows of MSGrid1. Nothing is read again later, so the window shows the
// state at the moment it was created.
frmposterror1::frmposterror1(LedgerEnv& env, int period, const QList<jiz::TypeRange>& ranges, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("不能汇总记账凭证"));
  auto* root = new QVBoxLayout(this);
  // MonthText is asked with one less than the period: period 3 gives MonthText(2).
  lbl2 = new QLabel(env.Periods().MonthText(period - 1) + QStringLiteral("月"), this);
  lbl1 = new QLabel(this);
  MSGrid1 = new QTableWidget(0, 3, this);
  MSGrid1->setHorizontalHeaderLabels({QStringLiteral("类别"), QStringLiteral("凭证号"), QStringLiteral("说明")});
  MSGrid1->verticalHeader()->hide();
  MSGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MSGrid1->setColumnWidth(0, 67);
  MSGrid1->setColumnWidth(1, 67);
  MSGrid1->horizontalHeader()->setStretchLastSection(true);
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  root->addWidget(lbl2);
  root->addWidget(lbl1);
  root->addWidget(MSGrid1, 1);
  root->addWidget(ok, 0, Qt::AlignRight);
  try {
    const jiz::NotPostableList list =
        jiz::NotPostableVouchers(env.Conn(), period, env.Options().ProofSign(), ranges);
    // The count comes from list.unposted, not from the number of rows added below.
    lbl1->setText(QStringLiteral("本次记账范围内共有凭证 %1 张").arg(list.unposted));
    for (const jiz::NotPostable& n : list.refused) {
      const int row = MSGrid1->rowCount();
      MSGrid1->insertRow(row);
      MSGrid1->setItem(row, 0, new QTableWidgetItem(n.csign));
      MSGrid1->setItem(row, 1, new QTableWidgetItem(QString::number(n.inoId)));
      MSGrid1->setItem(row, 2, new QTableWidgetItem(jiz::ReasonText(n.reason)));
    }
  } catch (const DbError& e) {
    // The query fails before a row is added, so the error text takes the place of the count above
    // an empty table. A DbError caught here does not leave the constructor.
    lbl1->setText(PostingWidgets::ErrorText(e));
  }
  resize(380, 320);
}
