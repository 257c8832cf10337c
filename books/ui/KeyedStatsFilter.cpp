// The statistics windows' filter dialog; see KeyedStatsFilter.h.
#include "books/ui/KeyedStatsFilter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "books/ui/KeyedStatsWindow.h"
#include "outside/EngineReporter.h"

// Asks which of four row kinds to show and hands the answer on through two callbacks, one reading
// the filter in force and one applying another. The window form only binds those callbacks to a
// KeyedStatsWindow held by reference, so that window must outlive the dialog. 确定 turns the options
// into a mode and applies it if it differs; the boxes are not reset, so a later opening shows the
// last choice.
frmBmSzFilter::frmBmSzFilter(books::KeyedStatsWindow& window, QWidget* parent)
    : frmBmSzFilter([&window] { return window.FiltMode(); },
                    [&window](int mode) { window.ApplyFilter(mode); }, window.Reporter(), parent) {}

frmBmSzFilter::frmBmSzFilter(std::function<int()> filtMode, std::function<void(int)> apply,
                             EngineReporter& reporter, QWidget* parent)
    : QDialog(parent), filtMode_(std::move(filtMode)), apply_(std::move(apply)), reporter_(reporter) {
  setObjectName(QStringLiteral("frmBmSzFilter"));
  setWindowTitle(QStringLiteral("过滤条件"));
  auto* frame = new QGroupBox(QStringLiteral("过滤方式"), this);
  optQc = new QRadioButton(QStringLiteral("期初"), frame);
  optJf = new QRadioButton(QStringLiteral("借方"), frame);
  optDf = new QRadioButton(QStringLiteral("贷方"), frame);
  optQm = new QRadioButton(QStringLiteral("期末"), frame);
  optQc->setObjectName(QStringLiteral("optQc"));
  optJf->setObjectName(QStringLiteral("optJf"));
  optDf->setObjectName(QStringLiteral("optDf"));
  optQm->setObjectName(QStringLiteral("optQm"));
  auto* opts = new QHBoxLayout(frame);
  for (QRadioButton* o : {optQc, optJf, optDf, optQm}) opts->addWidget(o);
  chkGL_Down = new QCheckBox(QStringLiteral("取消过滤"), this);
  chkGL_Down->setObjectName(QStringLiteral("chkGL_Down"));
  // The options are greyed but keep their check, so unticking 取消过滤 brings the former choice back.
  connect(chkGL_Down, &QCheckBox::toggled, this, [this](bool on) {
    for (QRadioButton* o : {optQc, optJf, optDf, optQm}) o->setEnabled(!on);
  });
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  cancel->setObjectName(QStringLiteral("cmdCancal"));
  connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(chkGL_Down);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* v = new QVBoxLayout(this);
  v->addWidget(frame);
  v->addLayout(buttons);
}

int frmBmSzFilter::ChosenMode() const {
  // Tested first, because a greyed option can still be checked.
  if (chkGL_Down->isChecked()) return 0;
  // The order here gives the mode numbers: optDf at index 2 answers 3.
  const QRadioButton* opts[] = {optQc, optJf, optDf, optQm};
  for (int i = 0; i < 4; ++i)
    if (opts[i]->isChecked()) return i + 1;
  return 0;
}

void frmBmSzFilter::cmdOK_Click() {
  const int mode = ChosenMode();
  const BusyScope busy(reporter_);
  // The dialog leaves the screen before the grids are refilled; accept() then sets the result,
  // which hide() alone does not.
  hide();
  if (mode != filtMode_()) apply_(mode);
  accept();
}

void frmBmSzFilter::keyPressEvent(QKeyEvent* event) {
  // Esc with a modifier held does nothing.
  if (event->key() == Qt::Key_Escape && event->modifiers() != Qt::NoModifier) return;
  QDialog::keyPressEvent(event);
}
