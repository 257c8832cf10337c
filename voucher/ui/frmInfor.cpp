// Result window of the voucher component.
#include "voucher/ui/frmInfor.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "outside/ui/ZwMainUi.h"

namespace {
int Pixels(int twips) { return twips / 15; }
}  // namespace

frmInfor::frmInfor(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("凭证"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  MSFlexGrid1 = new QTableWidget(this);
  MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
  MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MSFlexGrid1->verticalHeader()->hide();
  Command1 = new QPushButton(QStringLiteral("确定"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(Label1);
  lay->addWidget(MSFlexGrid1);
  lay->addWidget(Command1, 0, Qt::AlignHCenter);
  SetFormat(QStringLiteral("^制单日期|^凭证编号|^备注"), {1000, 1000, 1500});
}

void frmInfor::SetFormat(const QString& format, const QList<int>& twips) {
  const QStringList cols = format.split(QLatin1Char('|'));
  MSFlexGrid1->setRowCount(0);
  MSFlexGrid1->setColumnCount(static_cast<int>(cols.size()));
  QStringList captions;
  for (const QString& c : cols) captions << (c.startsWith(QLatin1Char('^')) ? c.mid(1) : c);
  MSFlexGrid1->setHorizontalHeaderLabels(captions);
  int width = 0;
  for (int i = 0; i < twips.size() && i < cols.size(); ++i) {
    MSFlexGrid1->setColumnWidth(i, Pixels(twips.at(i)));
    width += Pixels(twips.at(i));
  }
  MSFlexGrid1->setMinimumWidth(width + 4);
}

void frmInfor::AddRow(const QString& tabbed) {
  const QStringList cells = tabbed.split(QLatin1Char('\t'));
  const int row = MSFlexGrid1->rowCount();
  MSFlexGrid1->insertRow(row);
  for (int c = 0; c < cells.size() && c < MSFlexGrid1->columnCount(); ++c) {
    auto* item = new QTableWidgetItem(cells.at(c));
    // The first column centred, the others left.
    item->setTextAlignment(c == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    MSFlexGrid1->setItem(row, c, item);
    // Widths are the least a column gets: a date is never cut.
    const int text = MSFlexGrid1->fontMetrics().horizontalAdvance(cells.at(c)) + 12;
    MSFlexGrid1->setColumnWidth(c, std::max(MSFlexGrid1->columnWidth(c), text));
  }
  int width = 0;
  for (int c = 0; c < MSFlexGrid1->columnCount(); ++c) width += MSFlexGrid1->columnWidth(c);
  MSFlexGrid1->setMinimumWidth(width + 2 * MSFlexGrid1->frameWidth() + 2);
}

void frmInfor::SetMessage(const QString& text) { Label1->setText(text); }

// A batch's result without a list is as narrow as its counts: its caption
// ("成批出纳签字结果表") showed cut in the title bar. The window is at least
// as wide as its caption needs, whatever it holds.
void frmInfor::showEvent(QShowEvent* event) {
  const int least = ZwMain::CaptionWidth(windowTitle());
  if (minimumWidth() < least) setMinimumWidth(least);
  if (width() < least) resize(least, height());
  QDialog::showEvent(event);
}

void frmInfor::HideGrid() {
  MSFlexGrid1->hide();
  adjustSize();
}
