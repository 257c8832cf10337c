// The latest-balance table window; Esc closes it.
#include "voucher/ui/frmZXYE.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {
// The two flags are the same for amounts and foreign currency, since Fill sends both figure
// columns through here.
QString Amount(Money m) { return m.Format(2, true, true); }
// Returns blank text for a value that would round to zero, so an empty balance shows no figure.
// With 2 decimals the limit is 0.005: 0.004 gives blank, 0.006 gives "0.01". The English locale
// groups thousands, so 1234.5 becomes "1,234.50" whatever the system's locale is.
QString Quantity(double v, int decimals) {
  if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) return {};
  return QLocale(QLocale::English).toString(v, 'f', decimals);
}
}  // namespace

frmZXYE::frmZXYE(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("最新余额一览表"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  labKM = new QLabel(this);
  labFZX = new QLabel(this);
  labTime = new QLabel(this);
  labDW = new QLabel(this);
  labBZ = new QLabel(this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("科  目:"), labKM);
  form->addRow(QStringLiteral("辅助项:"), labFZX);
  form->addRow(QStringLiteral("时  间:"), labTime);
  form->addRow(QStringLiteral("计量单位:"), labDW);
  form->addRow(QStringLiteral("币种:"), labBZ);

  // One heading row plus the six rows that Fill writes; the columns are caption, direction,
  // amount, foreign currency and quantity.
  MSFlexGrid1 = new QTableWidget(7, 5, this);
  MSFlexGrid1->horizontalHeader()->hide();
  MSFlexGrid1->verticalHeader()->hide();
  // The last column takes whatever width is left, which overrides the width set for it below.
  MSFlexGrid1->horizontalHeader()->setStretchLastSection(true);
  MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const QStringList heading{QStringLiteral("            "), QStringLiteral("方向"), QStringLiteral("金额"),
                            QStringLiteral("外币"), QStringLiteral("数量")};
  const QStringList captions{QStringLiteral("期初余额"),     QStringLiteral("本期借方发生"),
                             QStringLiteral("本期贷方发生"), QStringLiteral("借方累计"),
                             QStringLiteral("贷方累计"),     QStringLiteral("期末余额")};
  // Creates an item in every cell, also the ones still blank: Fill calls setText on item(), which
  // is null for a cell that was given none.
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 5; ++c) {
      auto* item = new QTableWidgetItem(r == 0 ? heading[c] : c == 0 ? captions[r - 1] : QString());
      // Captions and directions centred, figures right-aligned.
      item->setTextAlignment(r == 0 || c < 2 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
      // Both real headers are hidden, so row 0 is painted in the button colour to look like one.
      if (r == 0) item->setBackground(palette().button());
      MSFlexGrid1->setItem(r, c, item);
    }
  }
  MSFlexGrid1->setColumnWidth(0, 100);
  MSFlexGrid1->setColumnWidth(1, 50);
  for (int c = 2; c < 5; ++c) MSFlexGrid1->setColumnWidth(c, 130);
  MSFlexGrid1->setCurrentCell(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(MSFlexGrid1);
  resize(620, 360);
}

// Overwrites the labels and the figure cells, so the window can be filled again for another entry;
// captions and headings stay as the constructor set them.
void frmZXYE::Fill(const PzBalance::Result& r, const QString& periodText, int quanDecDgt) {
  labKM->setText(r.account);
  labFZX->setText(r.aux);
  labTime->setText(periodText);
  labDW->setText(r.measure);
  labBZ->setText(r.currency);
  const PzBalance::YeInfo& y = r.ye;
  // The entries must stand in the order of the constructor's captions, as the position alone ties
  // a figure to its caption. The four turnover rows carry an empty direction, which also clears
  // the cell; just the opening and closing balances have one.
  const struct {
    QString dir;
    Money amount, fc;
    double qty;
  } rows[] = {
      {y.BeginDir, y.BeginAmt, y.BeginFc, y.BeginQty},     {{}, y.DebitAmt, y.DebitFc, y.DebitQty},
      {{}, y.CreditAmt, y.CreditFc, y.CreditQty},          {{}, y.SumDebitAmt, y.SumDebitFc, y.SumDebitQty},
      {{}, y.SumCreditAmt, y.SumCreditFc, y.SumCreditQty}, {y.EndDir, y.EndAmt, y.EndFc, y.EndQty}};
  // Row 0 is the heading, so entry i goes to grid row i + 1: the closing balance, entry 5, lands
  // in row 6.
  for (int i = 0; i < 6; ++i) {
    MSFlexGrid1->item(i + 1, 1)->setText(rows[i].dir);
    MSFlexGrid1->item(i + 1, 2)->setText(Amount(rows[i].amount));
    MSFlexGrid1->item(i + 1, 3)->setText(Amount(rows[i].fc));
    MSFlexGrid1->item(i + 1, 4)->setText(Quantity(rows[i].qty, quanDecDgt));
  }
}
