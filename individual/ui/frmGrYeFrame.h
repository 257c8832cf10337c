// What the individual balance windows (frmGrYe on the department balance
// frame, frmGrSlYe on the department month frame) share over their frame:
// the condition dialog kept hidden for 查询, the account box and the
// department and person pickers of the title pane, another account or key
// chosen there reloading with the rest of the conditions kept.
#pragma once

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <functional>
#include <utility>

#include "individual/GrYe.h"
#include "individual/ui/frmGrYeCond.h"
#include "individual/ui/frmGrYePickers.h"
#include "outside/ui/LedgerEnvWidgets.h"

namespace individual {

template <class Frame>
class GrYeWindow : public Frame {
 public:
  const GrYe::YeCond& Cond() const { return cond_; }
  frmGrYePickers* Pickers() const { return pickers_; }
  QComboBox* AccountCombo() const { return cboKm_; }

  // The dialog of 查询, made at first use when the opener gave none.
  frmGrYeCond* Dialog() {
    if (!dialog_) {
      dialog_ = new frmGrYeCond(this->env_, table_, this);
      dialog_->setWindowFlags(Qt::Dialog);
    }
    dialog_->MeUsedFlag = true;
    return dialog_;
  }

  // Loads the table of `c` (the dialog's 确认 and the drills); false while
  // a fill runs.
  virtual bool Load(const GrYe::YeCond& c) = 0;

  // Another account of the box reloads with the rest kept.
  void SelectAccount(int index) {
    if (accountGuard_ || this->bInthread || index < 0 || !cboKm_) return;
    const QString code = cboKm_->itemText(index).section(QLatin1Char(' '), 0, 0);
    if (code == cond_.account) return;
    cond_.account = code;
    cond_.accountText = cboKm_->itemText(index);
    cboKm_->setToolTip(cond_.accountText);
    if (dialog_ && dialog_->cbokm) dialog_->cbokm->setCurrentIndex(index);
    reformat(code);
    this->Relayout(false);
    Reload();
  }

  // A department or person chosen in the title pane: reloads when it differs.
  void SelectKeys(const QString& dept, const QString& deptName, const QString& person,
                  const QString& personName) {
    if (this->bInthread ||
        !GrYe::TakeChoice(cond_, {dept, deptName}, {person, personName}, pickers_->PersonBox()))
      return;
    // 查询 starts from what the window shows.
    if (dialog_) dialog_->Show(cond_);
    this->lblBm_->setText(GrYe::KeysText(cond_));
    Reload();
  }

 protected:
  // `dialog` stays with the window (hidden) for 查询; the rest goes to the frame.
  template <class... FrameArgs>
  GrYeWindow(GrYe::YeTable table, frmGrYeCond* dialog, FrameArgs&&... frameArgs)
      : Frame(std::forward<FrameArgs>(frameArgs)...), table_(table), dialog_(dialog) {
    this->setObjectName(GrYe::BookOf(table).window);
    if (dialog_) dialog_->setParent(this, dialog_->windowFlags());
  }

  QDialog* Conditions() override { return Dialog(); }
  void LoadFromConditions() override {
    if (dialog_) Load(dialog_->cond);
  }

  // Fills the grid for cond_.
  virtual void Reload() = 0;

  // 科目 and its box of the accounts that keep persons into `keys`.
  void addAccountBox(QHBoxLayout* keys) {
    cboKm_ = new QComboBox(this);
    cboKm_->setObjectName(QStringLiteral("cboKm"));
    cboKm_->setMinimumContentsLength(24);
    LedgerEnvWidgets::FillKmCombo(this->env_, cboKm_, 14);
    QObject::connect(cboKm_, &QComboBox::activated, this, [this](int i) { SelectAccount(i); });
    keys->addWidget(new QLabel(QStringLiteral("科目"), this));
    keys->addWidget(cboKm_);
  }
  // The department (and person) pickers into `keys`.
  void addPickers(QHBoxLayout* keys, bool persons, bool endOnly) {
    pickers_ = new frmGrYePickers(this->env_, this, persons, endOnly);
    pickers_->AddTo(keys);
    QObject::connect(pickers_, &frmGrYePickers::Chosen, this, &GrYeWindow::SelectKeys);
  }
  // The conditions of `c` into the title pane: the account box and the
  // pickers show them without reloading.
  void showKeys(const GrYe::YeCond& c) {
    cond_ = c;
    if (cboKm_) {
      accountGuard_ = true;
      for (int i = 0; i < cboKm_->count(); ++i)
        if (cboKm_->itemText(i).section(QLatin1Char(' '), 0, 0) == c.account) cboKm_->setCurrentIndex(i);
      cboKm_->setToolTip(cboKm_->currentText());
      accountGuard_ = false;
    }
  }
  void showPickedKeys() {
    if (pickers_) pickers_->Show(cond_.dept.code, cond_.person.code);
    this->lblBm_->setText(GrYe::KeysText(cond_));
  }
  // The widths of the format shown kept, the formats of `code` offered.
  void reformat(const QString& code) {
    this->SaveWidths(this->shownFormat_);
    this->FillStyles(code);
    this->shownFormat_ = this->Format();
  }
  // `fill` runs with the title pane's boxes disabled.
  void fillWithKeysOff(const std::function<void()>& fill) {
    if (cboKm_) cboKm_->setEnabled(false);
    if (pickers_) pickers_->SetEnabled(false);
    fill();
    if (cboKm_) cboKm_->setEnabled(true);
    if (pickers_) pickers_->SetEnabled(true);
  }

  GrYe::YeCond cond_;

 private:
  GrYe::YeTable table_;
  QComboBox* cboKm_ = nullptr;
  frmGrYePickers* pickers_ = nullptr;
  QPointer<frmGrYeCond> dialog_;
  bool accountGuard_ = false;
};

}  // namespace individual
