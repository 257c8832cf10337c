// The voucher summary's print dialog; see frmPrintHz.h.
#include "posting/ui/frmPrintHz.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "outside/ui/PubMod1Windows.h"

namespace {

// A small picture of a printed page in the layout: its column captions over
// a few ruled lines, so the choice is seen before printing.
QPixmap Sample(const QStringList& captions) {
  const int colWidth = 52;
  const int rowHeight = 18;
  // The extra pixel leaves room for the closing lines: four captions give 209 by 91, with the last
  // lines drawn at 208 and 90.
  QPixmap pix(colWidth * captions.size() + 1, rowHeight * 5 + 1);
  pix.fill(Qt::white);
  QPainter p(&pix);
  QFont f = p.font();
  f.setPixelSize(10);
  p.setFont(f);
  p.setPen(Qt::darkGray);
  for (int r = 0; r <= 5; ++r) p.drawLine(0, r * rowHeight, pix.width() - 1, r * rowHeight);
  // One line more than there are columns, so the right edge is closed too.
  for (int c = 0; c <= captions.size(); ++c) p.drawLine(c * colWidth, 0, c * colWidth, pix.height() - 1);
  p.setPen(Qt::black);
  for (int c = 0; c < captions.size(); ++c)
    p.drawText(QRect(c * colWidth, 0, colWidth, rowHeight), Qt::AlignCenter, captions[c]);
  return pix;
}

}  // namespace

// Builds both samples up front and shows one at a time. The mode passed in is fixed for the
// dialog's life and decides the button's text, the title and what Run() does.
frmPrintHz::frmPrintHz(qint16 setOrPrint, QWidget* parent) : QDialog(parent), bSetorPrn(setOrPrint) {
  setWindowTitle(QStringLiteral("打印凭证汇总结果"));
  auto* root = new QVBoxLayout(this);
  auto* frame = new QGroupBox(QStringLiteral("类型"), this);
  auto* frameLayout = new QVBoxLayout(frame);
  auto* options = new QHBoxLayout;
  Option1 = new QRadioButton(QStringLiteral("金额式"), frame);
  Option2 = new QRadioButton(QStringLiteral("数量外币式"), frame);
  // Checked before the toggled signal is connected, so the first sample has to be chosen by the
  // direct showSample() call further down.
  Option1->setChecked(true);
  options->addWidget(Option1);
  options->addWidget(Option2);
  options->addStretch();
  frameLayout->addLayout(options);
  Image2 = new QLabel(frame);
  Image2->setPixmap(Sample({QStringLiteral("科目编码"), QStringLiteral("科目名称"), QStringLiteral("借方"),
                            QStringLiteral("贷方")}));
  Image3 = new QLabel(frame);
  Image3->setPixmap(Sample({QStringLiteral("科目编码"), QStringLiteral("科目名称"), QStringLiteral("外币名称"),
                            QStringLiteral("计量单位"), QStringLiteral("金额合计"), QStringLiteral("外币合计"),
                            QStringLiteral("数量合计")}));
  frameLayout->addWidget(Image2);
  frameLayout->addWidget(Image3);
  root->addWidget(frame);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  Command1 = new QPushButton(bSetorPrn == -1 ? QStringLiteral("设置") : QStringLiteral("打印"), this);
  Command1->setDefault(true);
  Command2 = new QPushButton(QStringLiteral("退出"), this);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  root->addLayout(buttons);

  // Loaded: the caption names what the button does.
  setWindowTitle(bSetorPrn == -1 ? QStringLiteral("科目汇总打印设置") : QStringLiteral("打印科目汇总结果"));
  PubMod1::SetFormIcon(this);
  showSample();
  // Listening to one button is enough: the two share a parent and exclude each other, so choosing
  // the second unchecks the first.
  connect(Option1, &QRadioButton::toggled, this, [this] { showSample(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Run(); });
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

frmPrintHz::~frmPrintHz() = default;

// Both pictures hang on the first option alone, so exactly one of them is meant to be seen.
void frmPrintHz::showSample() {
  Image2->setVisible(Option1->isChecked());
  Image3->setVisible(!Option1->isChecked());
}

bool frmPrintHz::AmountLayout() const { return Option1->isChecked(); }

QString frmPrintHz::SetupFormat() const {
  return AmountLayout() ? QStringLiteral("GLPzhzJe") : QStringLiteral("GLPzHzSlWb");
}

// The callbacks may still be unset, and calling an empty std::function would throw, so the button
// then does nothing. The layout is read at each press, so the user can run one layout, switch and
// run the other.
void frmPrintHz::Run() {
  if (bSetorPrn == -1) {
    if (PageSetup) PageSetup(SetupFormat());
  } else if (Print) {
    Print(AmountLayout());
  }
}
