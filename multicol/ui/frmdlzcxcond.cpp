// The multi-column query conditions; see frmdlzcxcond.h.
#include "multicol/ui/frmdlzcxcond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "books/Mmxz.h"
#include "multicol/DlzStore.h"
#include "multicol/ui/basDLZUi.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"

// Both month lists get the same entries with the month number as item data. That lets the handlers
// below compare positions in place of months, while the rest of the dialog reads the number and
// not the position.
frmdlzcxcond::frmdlzcxcond(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("多栏账查询"));
  setObjectName(QStringLiteral("frmdlzcxcond"));
  cboDlz_ = new QComboBox(this);
  cboDlz_->setMinimumContentsLength(20);
  cboStart_ = new QComboBox(this);
  cboEnd_ = new QComboBox(this);
  chkInclude_ = new QCheckBox(QStringLiteral("包含未记账凭证"), this);
  auto* ok = new QPushButton(QStringLiteral("确认"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  // The button goes to Confirm and not straight to accept, so that a ledger deleted meanwhile
  // keeps the dialog open.
  connect(ok, &QPushButton::clicked, this, &frmdlzcxcond::Confirm);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("多栏"), this), 0, 0);
  grid->addWidget(cboDlz_, 0, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("月份"), this), 1, 0);
  grid->addWidget(cboStart_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("—"), this), 1, 2);
  grid->addWidget(cboEnd_, 1, 3);
  grid->addWidget(chkInclude_, 2, 1, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);

  try {
    for (const DlzStore::ListEntry& e : DlzStore::List(env_.Conn())) cboDlz_->addItem(e.name);
    // If this or the list fails, firstMonth_ keeps its 1 and every month is offered.
    firstMonth_ = mmxz::GetStartMonth(env_);
  } catch (const DbError& e) {
    basDLZ::ShowDbError(e, this);
  }
  // Months before the ledger's start are not offered.
  const QStringList months = env_.MonthComboItems();
  // With a start month of 4 and twelve month texts the boxes hold months 4 to 12, and position 0
  // carries the number 4. The max keeps months[m - 1] in range should the start month come back as
  // 0.
  for (int m = std::max(firstMonth_, 1); m <= months.size(); ++m) {
    cboStart_->addItem(months[m - 1], m);
    cboEnd_->addItem(months[m - 1], m);
  }
  setMonth(cboStart_, env_.LoginDate().Period);
  setMonth(cboEnd_, env_.LoginDate().Period);
  // The months keep their order when the user moves one past the other.
  connect(cboStart_, &QComboBox::activated, this, [this](int i) {
    // activated reports the user's choice alone, so moving the other box here does not set off its
    // handler in turn.
    if (cboEnd_->currentIndex() < i) cboEnd_->setCurrentIndex(i);
  });
  connect(cboEnd_, &QComboBox::activated, this, [this](int i) {
    if (i < cboStart_->currentIndex()) cboStart_->setCurrentIndex(i);
  });
}

void frmdlzcxcond::setMonth(QComboBox* box, int month) {
  const int i = box->findData(month);
  // A month that is not offered falls back to the first one: with a start month of 4, a login
  // month of 2 selects 4.
  box->setCurrentIndex(i >= 0 ? i : 0);
}

int frmdlzcxcond::monthOf(const QComboBox* box) const { return box->currentData().toInt(); }

void frmdlzcxcond::Preset(const QString& name) {
  const int i = cboDlz_->findText(name);
  // A name no longer listed leaves the selection as it was.
  if (i >= 0) cboDlz_->setCurrentIndex(i);
}

// The months are set as given, without the order handlers running, so the caller must pass a start
// that is not after the end.
void frmdlzcxcond::Preset(const DlzConditions& c) {
  Preset(c.name);
  setMonth(cboStart_, c.startMon);
  setMonth(cboEnd_, c.endMon);
  chkInclude_->setChecked(c.includeUnposted);
}

DlzConditions frmdlzcxcond::Conditions() const {
  DlzConditions c;
  // Trimmed in the same way as in Confirm, so the name handed on is the one that was checked.
  c.name = cboDlz_->currentText().trimmed();
  c.startMon = monthOf(cboStart_);
  c.endMon = monthOf(cboEnd_);
  c.includeUnposted = chkInclude_->isChecked();
  c.monthCaption =
      QStringLiteral("月份：") + cboStart_->currentText() + QLatin1Char('-') + cboEnd_->currentText();
  return c;
}

void frmdlzcxcond::Confirm() {
  const QString name = cboDlz_->currentText().trimmed();
  try {
    // The list may be older than the table, so the name is looked up again. An empty name is
    // refused without asking the database.
    if (name.isEmpty() ||
        !env_.Conn().Exists(QStringLiteral("SELECT 1 FROM GL_bmulti WHERE cName = ? AND inid = 1"), {name})) {
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("该记录可能已被修改或删除！"),
                     ZwMain::kCaptionInfo, this);
      return;
    }
  } catch (const DbError& e) {
    basDLZ::ShowDbError(e, this);
    return;
  }
  accept();
}
