// 条件录入窗, the cashier's filter dialog.
#include "cashier/ui/frmYHFilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "cashier/ui/CashierTools.h"
#include "outside/LedgerEnv.h"
#include "outside/Money.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/YhPubModUi.h"
#include "outside/ui/ZwMainUi.h"

namespace {
// Caption of the extra last entry in the style list. confirm() recognises that entry by its
// position and not by this text, so it has to stay the last one added.
constexpr const char* kNone = "无";
}

// Builds the boxes from `current` and keeps a copy of it in values_. Depending on kind_, either
// list1_ or combo1_ is created and the other stays null; confirm() tests list1_ to know where to
// read the settlement styles from.
frmYHFilter::frmYHFilter(LedgerEnv& env, int kind, const BankMatch::FilterValues& current, QWidget* parent)
    : QDialog(parent), env_(env), kind_(kind), values_(current) {
  setWindowTitle(QStringLiteral("条件录入窗"));
  PubMod1::SetFormIcon(this);
  auto* top = new QVBoxLayout(this);
  frame_ = new QGroupBox(this);
  auto* g = new QGridLayout(frame_);
  // Takes the member pointer by reference because it fills it in: after the two calls text1_ and
  // text2_ point at their boxes, and the returned row holds the box with its calendar button.
  auto dateBox = [this](QLineEdit*& box) {
    box = new QLineEdit(this);
    box->setMaxLength(10);
    YhPubMod::InstallDateKeyFilter(box);
    auto* button = new QPushButton(QStringLiteral("..."), this);
    button->setObjectName(QStringLiteral("calendar"));
    button->setFixedWidth(28);
    // The capture copies the pointer itself, not the reference, so the button still reaches its
    // own box after dateBox has returned.
    connect(button, &QPushButton::clicked, this, [this, box] { YhPubMod::ShowCalendar(env_, box, this); });
    box->installEventFilter(this);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(box);
    row->addWidget(button);
    return row;
  };
  g->addWidget(new QLabel(QStringLiteral("起止日期"), this), 0, 0);
  g->addLayout(dateBox(text1_), 0, 1);
  g->addWidget(new QLabel(QStringLiteral("--"), this), 0, 2);
  g->addLayout(dateBox(text2_), 0, 3);
  g->addWidget(new QLabel(QStringLiteral("结算方式"), this), 1, 0);
  const auto styles = BankMatch::SettleStyles(env_.Conn());
  if (kind_ == kReconcile) {
    list1_ = new QListWidget(this);
    list1_->setSelectionMode(QAbstractItemView::MultiSelection);
    for (const auto& [code, name] : styles) {
      auto* item = new QListWidgetItem(code + QLatin1Char(' ') + name, list1_);
      item->setData(Qt::UserRole, code);
      if (current.settleCodes.contains(code)) item->setSelected(true);
    }
    // Carries no code in its item data, unlike the styles above it; confirm() turns it into
    // noSettle.
    auto* none = new QListWidgetItem(QString::fromUtf8(kNone), list1_);
    none->setSelected(current.noSettle);
    g->addWidget(list1_, 1, 1, 1, 3);
  } else {
    combo1_ = new QComboBox(this);
    combo1_->addItem(QString(), QString());
    for (const auto& [code, name] : styles) combo1_->addItem(code + QLatin1Char(' ') + name, code);
    // findData gives -1 for a code that is no longer among the styles; the next line then falls
    // back to the blank entry 0. Of several codes only the first can be shown here.
    const int at = current.settleCodes.isEmpty() ? 0 : combo1_->findData(current.settleCodes.first());
    combo1_->setCurrentIndex(at < 0 ? 0 : at);
    g->addWidget(combo1_, 1, 1, 1, 3);
  }
  g->addWidget(new QLabel(QStringLiteral("票号"), this), 2, 0);
  text3_ = new QLineEdit(current.ticket, this);
  text3_->setMaxLength(10);
  g->addWidget(text3_, 2, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("方向"), this), 3, 0);
  auto* sides = new QHBoxLayout;
  const char* captions[] = {"不限", "借方", "贷方"};
  for (int i = 0; i < 3; ++i) {
    options_[i] = new QRadioButton(QString::fromUtf8(captions[i]), this);
    sides->addWidget(options_[i]);
  }
  // The side is an index into the three options, clamped so that a value out of range cannot index
  // past the array: 5 selects 贷方 (2), -1 selects 不限 (0).
  options_[qBound(0, current.side, 2)]->setChecked(true);
  g->addLayout(sides, 3, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("金额"), this), 4, 0);
  text4_ = new QLineEdit(this);
  text4_->setMaxLength(16);
  auto* validator = new QDoubleValidator(-1e14, 1e14, 2, text4_);
  // Standard notation keeps exponents such as 1e5 out of the box.
  validator->setNotation(QDoubleValidator::StandardNotation);
  text4_->setValidator(validator);
  bool ok = false;
  const Money amount = Money::Parse(current.amount, &ok);
  // An empty or unreadable amount leaves the box empty, so that no condition on the amount is
  // shown as a zero.
  if (ok && !current.amount.trimmed().isEmpty()) text4_->setText(amount.Format(2));
  g->addWidget(text4_, 4, 1, 1, 3);
  text1_->setText(current.startDate);
  text2_->setText(current.endDate);
  top->addWidget(frame_);
  check1_ = new QCheckBox(QStringLiteral("取消过滤"), this);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(check1_);
  bottom->addStretch();
  bottom->addWidget(buttons);
  top->addLayout(bottom);
  connect(buttons, &QDialogButtonBox::accepted, this, &frmYHFilter::confirm);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(check1_, &QCheckBox::toggled, this, [this](bool on) { on ? DisableFrame() : EnableFrame(); });
  // The caller asks for a filter: the box starts unticked.
  check1_->setChecked(false);
  // Needed although the box was just set: a new check box is already unticked, so
  // setChecked(false) emits no toggled signal and the handler above does not run.
  EnableFrame();
}

// Hiding does not change the tick, so as long as the box stays unticked confirm() reads the boxes
// and sets `active` to true.
void frmYHFilter::HideCancelBox() { check1_->hide(); }

void frmYHFilter::EnableFrame() {
  frame_->setEnabled(true);
  for (QLineEdit* box : {text1_, text2_, text3_, text4_}) box->setStyleSheet(QString());
}

// Disabling the group box disables everything its layout holds, since the layout made those
// widgets children of the frame. check1_ lies outside it and stays usable, so the filter can be
// switched on again.
void frmYHFilter::DisableFrame() {
  frame_->setEnabled(false);
  for (QLineEdit* box : {text1_, text2_, text3_, text4_})
    box->setStyleSheet(QStringLiteral("background-color: rgb(192,192,192)"));
}

// Works on a copy, so a refused date leaves values_ as it was and the dialog open. With 取消过滤
// ticked only `active` changes and the boxes are not read.
void frmYHFilter::confirm() {
  BankMatch::FilterValues v = values_;
  v.active = !check1_->isChecked();
  if (v.active) {
    // Both dates must pass before norm below hands them to StrToDate.
    for (QLineEdit* box : {text1_, text2_}) {
      if (!CashierTools::CheckDate(env_, box, reporter_)) return;
    }
    // Dates compare as the ledger writes them, so "2025-3-1" finds "2025.03.01".
    auto norm = [this](const QString& t) {
      return t.trimmed().isEmpty() ? QString() : env_.DateToStr(env_.StrToDate(t.trimmed()));
    };
    v.startDate = norm(text1_->text());
    v.endDate = norm(text2_->text());
    v.settleCodes.clear();
    v.noSettle = false;
    if (list1_) {
      // The last row is the entry without a code. With three styles, rows 0 to 2 add their codes
      // and row 3 sets noSettle; both can be chosen together.
      for (int i = 0; i < list1_->count(); ++i) {
        QListWidgetItem* item = list1_->item(i);
        if (!item->isSelected()) continue;
        if (i == list1_->count() - 1)
          v.noSettle = true;
        else
          v.settleCodes << item->data(Qt::UserRole).toString();
      }
    } else if (!combo1_->currentData().toString().isEmpty()) {
      // The blank first entry has an empty code and adds nothing, so settleCodes stays empty when
      // no style is chosen.
      v.settleCodes << combo1_->currentData().toString();
    }
    v.ticket = text3_->text().trimmed();
    for (int i = 0; i < 3; ++i)
      if (options_[i]->isChecked()) v.side = i;
    v.amount = text4_->text().trimmed();
  }
  // The only place that replaces values_; after 取消 Values() still returns what the caller handed
  // in.
  values_ = v;
  accept();
}

// Installed on the two date boxes. Returning true consumes F2, so the box itself does not see the
// key; everything else goes on to QDialog.
bool frmYHFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
      YhPubMod::ShowCalendar(env_, box, this);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
