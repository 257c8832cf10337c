// The aging analysis's condition dialog; see frmGrAgeCond.h.
#include "individual/ui/frmGrAgeCond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "books/ui/RadioGroup.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/LedgerEnvWidgets.h"

frmGrAgeCond::frmGrAgeCond(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setObjectName(QStringLiteral("frmGRZLFXCond"));
  setWindowTitle(QStringLiteral("个人往来账龄分析条件"));
  auto* top = new QGridLayout;
  cboKM = new QComboBox(this);
  cboKM->setObjectName(QStringLiteral("cboKM"));
  cboKM->setMinimumContentsLength(24);
  // Only end accounts are aged: the lines are read by the account's own code.
  LedgerEnvWidgets::FillKmCombo(env_, cboKM, 14, {}, true);
  txtLastDate = new QLineEdit(env_.DateToStr(env_.LoginDate().LoginDate), this);
  txtLastDate->setObjectName(QStringLiteral("txtLastDate"));
  chkWB = new QCheckBox(QStringLiteral("外币账龄分析"), this);
  chkWB->setObjectName(QStringLiteral("chkWB"));
  cboWB = new QComboBox(this);
  cboWB->setObjectName(QStringLiteral("cboWB"));
  auto* lblWB = new QLabel(QStringLiteral("外币币种"), this);
  top->addWidget(new QLabel(QStringLiteral("科目"), this), 0, 0);
  top->addWidget(cboKM, 0, 1, 1, 3);
  top->addWidget(new QLabel(QStringLiteral("截止日期"), this), 1, 0);
  top->addWidget(txtLastDate, 1, 1, 1, 3);
  top->addWidget(chkWB, 2, 0, 1, 2);
  top->addWidget(lblWB, 2, 2);
  top->addWidget(cboWB, 2, 3);
  QGroupBox* frame1 =
      books::RadioGroup(this, {}, QStringLiteral("Frame1"),
                        {{&optLQ_NO, QStringLiteral("按未两清往来明细分析"), QStringLiteral("optLQ_NO")},
                         {&optSYWL, QStringLiteral("按所有往来明细分析"), QStringLiteral("optSYWL")}},
                        1, Qt::Vertical);
  auto* grid = new QGroupBox(QStringLiteral("账龄区间"), this);
  grid->setObjectName(QStringLiteral("grdQJ"));
  auto* g = new QGridLayout(grid);
  g->addWidget(new QLabel(QStringLiteral("账龄区间"), grid), 0, 0);
  g->addWidget(new QLabel(QStringLiteral("天数"), grid), 0, 1);
  GrAge::Bounds stored = GrAge::DefaultBounds();
  try {
    stored = GrAge::LoadBounds(env_.Conn());
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    Reporter().Error(GrAge::kCaption, e.Text());
  }
  for (int k = 0; k < 6; ++k) {
    lblQJ[static_cast<size_t>(k)] = new QLabel(grid);
    g->addWidget(lblQJ[static_cast<size_t>(k)], k + 1, 0);
    if (k == 5) break;
    // Whole days of one to four digits. The box takes what a user may
    // type or spin to, so that a wrong bound is refused with its reason
    // instead of being changed silently.
    auto* box = new QSpinBox(grid);
    box->setObjectName(QStringLiteral("txtDays%1").arg(k + 1));
    box->setRange(0, 10000);
    // A typed bound counts when it is committed, not digit by digit.
    box->setKeyboardTracking(false);
    box->setValue(stored[static_cast<size_t>(k)]);
    connect(box, &QSpinBox::valueChanged, this, [this, k] {
      BoundsChanged();
      Corrected(k);
    });
    if (auto* edit = box->findChild<QLineEdit*>())
      connect(edit, &QLineEdit::textEdited, this, [this, k] { Corrected(k); });
    txtDays[static_cast<size_t>(k)] = box;
    g->addWidget(box, k + 1, 1);
  }
  cmdOK = new QPushButton(QStringLiteral("确定"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  cmdCancal = new QPushButton(QStringLiteral("取消"), this);
  cmdCancal->setObjectName(QStringLiteral("cmdCancal"));
  connect(cmdOK, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(cmdCancal, &QPushButton::clicked, this, &QDialog::reject);
  connect(cboKM, &QComboBox::currentIndexChanged, this, [this] { AccountChanged(); });
  connect(chkWB, &QCheckBox::toggled, this, [this, lblWB](bool on) {
    cboWB->setEnabled(on);
    lblWB->setEnabled(on);
  });
  cboWB->setEnabled(false);
  lblWB->setEnabled(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancal);
  auto* left = new QVBoxLayout;
  left->addLayout(top);
  left->addWidget(frame1);
  left->addStretch();
  auto* both = new QHBoxLayout;
  both->addLayout(left, 3);
  both->addWidget(grid, 2);
  auto* all = new QVBoxLayout(this);
  all->addLayout(both);
  all->addLayout(buttons);
  committed_ = Bounds();
  // Every press in the dialog is seen here before the control pressed acts
  // on it, so that one on another control takes the bound being edited
  // first, or is swallowed when that bound is refused.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  AccountChanged();
  BoundsChanged();
}

frmGrAgeCond::~frmGrAgeCond() = default;

bool frmGrAgeCond::HasAccounts() const { return cboKM->count() > 0; }

GrAge::Bounds frmGrAgeCond::Bounds() const {
  GrAge::Bounds b{};
  for (size_t k = 0; k < 5; ++k) b[k] = txtDays[k]->value();
  return b;
}

void frmGrAgeCond::AccountChanged() {
  const QString code = cboKM->currentText().section(QLatin1Char(' '), 0, 0);
  const QString currency = env_.GetKmAttr(code, 10).toString();
  cboWB->clear();
  cboWB->addItem(currency.isEmpty() ? QStringLiteral("无") : currency);
  chkWB->setChecked(false);
  chkWB->setEnabled(!currency.isEmpty());
}

void frmGrAgeCond::BoundsChanged() {
  // The labels follow bounds that rise; a wrong one is said at its commit.
  const GrAge::Bounds b = Bounds();
  if (!GrAge::CheckBounds(b).isEmpty()) return;
  const QStringList labels = GrAge::Labels(b);
  for (size_t k = 0; k < 6; ++k) lblQJ[k]->setText(labels.value(static_cast<int>(k)));
}

bool frmGrAgeCond::Unsettled(int k) const {
  const QSpinBox* box = txtDays[static_cast<size_t>(k)];
  return pending_ == k || box->value() != committed_[static_cast<size_t>(k)] ||
         box->cleanText() != QString::number(box->value());
}

bool frmGrAgeCond::CommitBound(int k) {
  QSpinBox* box = txtDays[static_cast<size_t>(k)];
  // The value follows the text shown, whichever way the box was left.
  box->interpretText();
  QString bad = GrAge::CheckEntry(Bounds(), k, box->text());
  // The entry passed: the whole set must still rise.
  if (bad.isEmpty()) bad = GrAge::CheckBounds(Bounds());
  if (bad.isEmpty()) {
    committed_[static_cast<size_t>(k)] = box->value();
    pending_ = -1;
    cmdOK->setEnabled(true);
    BoundsChanged();
    return true;
  }
  pending_ = k;
  cmdOK->setEnabled(false);
  // The refused text stays, selected, for the user to correct.
  Say(k, bad, true);
  return false;
}

bool frmGrAgeCond::LeaveBound(int k) { return !Unsettled(k) || CommitBound(k); }

void frmGrAgeCond::Say(int k, const QString& text, bool selectAll) {
  QSpinBox* box = txtDays[static_cast<size_t>(k)];
  saying_ = true;
  Reporter().Info(GrAge::kCaption, text);
  saying_ = false;
  activateWindow();
  box->setFocus();
  if (selectAll)
    box->selectAll();
  else if (auto* edit = box->findChild<QLineEdit*>())
    edit->end(false);
}

void frmGrAgeCond::Corrected(int k) {
  if (pending_ == k) cmdOK->setEnabled(true);
}

int frmGrAgeCond::BoundOf(const QWidget* w) const {
  for (; w && w != this; w = w->parentWidget()) {
    const auto at = std::find(txtDays.begin(), txtDays.end(), w);
    if (at != txtDays.end()) return static_cast<int>(at - txtDays.begin());
  }
  return -1;
}

int frmGrAgeCond::BoundLeftByPress(const QWidget* w) const {
  if (editing_ < 0 || BoundOf(w) == editing_) return -1;
  // Only a control that takes the focus on a click leaves the box; 取消
  // drops the conditions and needs no bound.
  for (; w && w != this; w = w->parentWidget()) {
    if (w == cmdCancal) return -1;
    if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) return editing_;
  }
  return -1;
}

bool frmGrAgeCond::BoundKey(int k, const QKeyEvent& key) {
  QSpinBox* box = txtDays[static_cast<size_t>(k)];
  const QLineEdit* edit = box->findChild<QLineEdit*>();
  if (key.text().size() == 1 && key.text().front().isDigit() && edit && !edit->hasSelectedText() &&
      edit->text().size() >= 4) {
    Say(k, GrAge::kTooManyDigitsTyped, false);
    return true;
  }
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
    // Enter commits the bound and goes on to the next (from the fifth to
    // the first); it does not press 确定.
    if (CommitBound(k)) txtDays[static_cast<size_t>((k + 1) % 5)]->setFocus();
    return true;
  }
  const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
  // A refused bound keeps the focus; an accepted one lets Tab move on.
  if (tab && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return !LeaveBound(k);
  return false;
}

bool frmGrAgeCond::eventFilter(QObject* watched, QEvent* event) {
  const auto at = std::find(txtDays.begin(), txtDays.end(), watched);
  const int k = at == txtDays.end() ? -1 : static_cast<int>(at - txtDays.begin());
  switch (event->type()) {
    case QEvent::KeyPress:
      if (k < 0) break;
      editing_ = k;
      if (BoundKey(k, *static_cast<QKeyEvent*>(event))) return true;
      break;
    case QEvent::FocusIn:
      if (k >= 0) editing_ = k;
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (auto* w = qobject_cast<QWidget*>(watched)) {
        const int left = BoundLeftByPress(w);
        // A refused bound swallows the press: the focus goes back to it and
        // no button is pressed.
        if (left >= 0 && !LeaveBound(left)) return true;
        if (BoundOf(w) >= 0) editing_ = BoundOf(w);
      }
      break;
    case QEvent::FocusOut: {
      // A click leaves the box at its press, seen next; a window that only
      // loses its activation leaves nothing. Any other move (a shortcut,
      // the program) leaves it here.
      const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
      if (k >= 0 && !saying_ && why != Qt::MouseFocusReason && why != Qt::ActiveWindowFocusReason &&
          why != Qt::PopupFocusReason && why != Qt::MenuBarFocusReason)
        LeaveBound(k);
      break;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

bool frmGrAgeCond::Confirm() {
  // 确定 takes every bound as shown, the refused one first.
  if (pending_ >= 0 && !CommitBound(pending_)) return false;
  for (int k = 0; k < 5; ++k)
    if (!LeaveBound(k)) return false;
  if (env_.CheckDate(txtLastDate->text().trimmed()) != -1) {
    Reporter().Info(GrAge::kCaption, QStringLiteral("日期非法！"));
    txtLastDate->setFocus();
    return false;
  }
  const QDate cutoff = env_.StrToDate(txtLastDate->text().trimmed());
  txtLastDate->setText(env_.DateToStr(cutoff));
  const GrAge::Bounds b = Bounds();
  const QString bad = GrAge::CheckBounds(b);
  if (!bad.isEmpty()) {
    Reporter().Info(GrAge::kCaption, bad);
    return false;
  }
  if (!GrAge::StoreBounds(env_, b, Reporter(), pause_)) return false;
  GrAge::AgeQuery q;
  q.account = cboKM->currentText().section(QLatin1Char(' '), 0, 0);
  q.cutoff = cutoff;
  q.unclearedOnly = optLQ_NO->isChecked();
  q.foreign = chkWB->isChecked();
  q.bounds = b;
  query = q;
  accept();
  return true;
}
