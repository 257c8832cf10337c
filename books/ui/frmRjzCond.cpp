// The journal's condition dialog; see frmRjzCond.h.
#include "books/ui/frmRjzCond.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

#include "books/ui/BookDialogs.h"
#include "books/ui/ZzSavedConds.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ZwMainUi.h"

namespace books {

// Collects a journal's account, period and counter-account display and turns them into an
// rjz::Conditions value. Read takes the controls as they stand, Confirm has rjz::Check test them
// and keeps an accepted set in cond_, and Show goes the other way, from a value to the controls.
// Saved conditions use both: saving converts what Read gives, and loading lays the stored items
// over it and calls Show. Some toggle handlers change other options, so the order in which Show
// sets the controls matters.
frmRjzCond::frmRjzCond(LedgerEnv& env, rjz::Kind kind, QWidget* parent)
    : QDialog(parent), env_(env), kind_(kind) {
  setWindowTitle(rjz::Caption(kind) + QStringLiteral("查询条件"));
  auto* form = new QFormLayout;
  cbokm = new QComboBox(this);
  cbokm->setMinimumContentsLength(24);
  for (const AccountEntry& a : rjz::Accounts(env, kind))
    cbokm->addItem(a.code + QLatin1Char(' ') + a.name, a.code);
  form->addRow(QStringLiteral("科目："), cbokm);

  optMonth = new QRadioButton(QStringLiteral("按月查"), this);
  cboMonthStart = new QComboBox(this);
  cboMonthEnd = new QComboBox(this);
  FillMonthPair(env, cboMonthStart, cboMonthEnd);
  auto* months = new QHBoxLayout;
  months->addWidget(optMonth);
  months->addWidget(cboMonthStart);
  months->addWidget(cboMonthEnd);
  form->addRow(months);

  optDay = new QRadioButton(QStringLiteral("按日查"), this);
  txtDay0 = new QLineEdit(env.DateToStr(env.LoginDate().LoginDate), this);
  txtDay1 = new QLineEdit(env.DateToStr(env.LoginDate().LoginDate), this);
  auto* days = new QHBoxLayout;
  days->addWidget(optDay);
  for (QLineEdit* box : {txtDay0, txtDay1}) {
    box->setMaxLength(10);
    days->addWidget(box);
  }
  form->addRow(days);
  auto* modes = new QButtonGroup(this);
  modes->addButton(optMonth);
  modes->addButton(optDay);
  optMonth->setChecked(true);
  // One connection serves both modes, because the buttons exclude each other and a change of
  // either one toggles optMonth.
  connect(optMonth, &QRadioButton::toggled, this, [this] { ModeChanged(); });

  chkinclude = new QCheckBox(QStringLiteral("包含未记账凭证"), this);
  chkOpen = new QCheckBox(QStringLiteral("是否按对方科目展开"), this);
  form->addRow(chkinclude);
  form->addRow(chkOpen);
  auto* shown = new QGroupBox(QStringLiteral("对方科目显示"), this);
  auto* shownRow = new QHBoxLayout(shown);
  optName = new QRadioButton(QStringLiteral("名称 + 编码"), shown);
  optCode = new QRadioButton(QStringLiteral("编码"), shown);
  // The grade buttons have a box of their own as parent, so they exclude each other without
  // clearing the choice between 名称 and 编码.
  fraGrade = new QGroupBox(shown);
  auto* gradeRow = new QHBoxLayout(fraGrade);
  optFirst = new QRadioButton(QStringLiteral("一级"), fraGrade);
  optLast = new QRadioButton(QStringLiteral("末级"), fraGrade);
  gradeRow->addWidget(optFirst);
  gradeRow->addWidget(optLast);
  shownRow->addWidget(optName);
  shownRow->addWidget(optCode);
  shownRow->addWidget(fraGrade);
  form->addRow(shown);
  // Set before the handlers below are connected, so neither runs during the setup.
  optName->setChecked(true);
  optFirst->setChecked(true);
  // 编码 shows the stored text, which has no grade to choose.
  connect(optCode, &QRadioButton::toggled, this, [this](bool on) {
    fraGrade->setVisible(!on);
    if (!on) optFirst->setChecked(true);
  });
  // An expanded journal names one account per row, by name and code.
  connect(chkOpen, &QCheckBox::toggled, this, [this](bool on) {
    // Switching expansion either way overwrites the display choice: on selects names with 一级, off
    // selects 编码, which in turn hides the grade box. Code that sets these options must therefore
    // set chkOpen first.
    if (on) {
      optName->setChecked(true);
      optFirst->setChecked(true);
    } else {
      optCode->setChecked(true);
    }
    optCode->setEnabled(!on);
  });

  saved = new ZzSavedConds(
      env, rjz::SavedCondKey(kind), [this] { return rjz::ToItems(env_, Read(), cbokm->currentText()); },
      [this](const QList<CondItem>& items) {
        // Starts from the present controls, and FromItems then changes this value in place.
        rjz::Conditions c = Read();
        const QString account = rjz::FromItems(env_, items, c);
        Show(c);
        // The account is stored as the combo's text, code and name together. If that exact text is
        // no longer listed, for instance after a renaming, the present choice stays.
        const int i = cbokm->findText(account);
        if (i >= 0) cbokm->setCurrentIndex(i);
      },
      this);
  form->addRow(saved);
  // optMonth was checked before its signal was connected, so the first enabling is done by hand.
  ModeChanged();
  AddConfirmButtons(this, form, [this] { return Confirm(); });
}

void frmRjzCond::ModeChanged() {
  const bool byMonth = optMonth->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(cboMonthStart), static_cast<QWidget*>(cboMonthEnd)})
    w->setEnabled(byMonth);
  for (QLineEdit* box : {txtDay0, txtDay1}) box->setEnabled(!byMonth);
}

rjz::Conditions frmRjzCond::Read() const {
  rjz::Conditions c;
  c.kind = kind_;
  // An empty combo gives an empty code here, and likewise month 0 below; judging them is left to
  // rjz::Check.
  c.account = cbokm->currentData().toString();
  c.byMonth = optMonth->isChecked();
  c.monthFrom = cboMonthStart->currentData().toInt();
  c.monthTo = cboMonthEnd->currentData().toInt();
  c.dateFromText = txtDay0->text();
  c.dateToText = txtDay1->text();
  c.includeUnposted = chkinclude->isChecked();
  c.expandCounter = chkOpen->isChecked();
  c.counterCodeOnly = optCode->isChecked();
  c.counterFirstGrade = optFirst->isChecked();
  return c;
}

void frmRjzCond::Show(const rjz::Conditions& c) {
  (c.byMonth ? optMonth : optDay)->setChecked(true);
  // A month the combo does not list gives -1 and leaves the present choice standing.
  const int from = cboMonthStart->findData(c.monthFrom);
  const int to = cboMonthEnd->findData(c.monthTo);
  if (from >= 0) cboMonthStart->setCurrentIndex(from);
  if (to >= 0) cboMonthEnd->setCurrentIndex(to);
  txtDay0->setText(c.dateFromText);
  txtDay1->setText(c.dateToText);
  chkinclude->setChecked(c.includeUnposted);
  // Must come before the counter options, because its handler resets them. Going from expanded to
  // a plain journal with names and 末级, the handler selects 编码; the next lines then restore the
  // names, which sets 一级, and last of all 末级. 编码 is not restored for an expanded journal, where
  // its button is disabled.
  chkOpen->setChecked(c.expandCounter);
  (c.counterCodeOnly && !c.expandCounter ? optCode : optName)->setChecked(true);
  (c.counterFirstGrade ? optFirst : optLast)->setChecked(true);
  ModeChanged();
}

void frmRjzCond::SelectAccount(const QString& code) {
  const int i = cbokm->findData(code);
  if (i >= 0) cbokm->setCurrentIndex(i);
}

bool frmRjzCond::Confirm() {
  rjz::Conditions c = Read();
  const rjz::Refusal r = rjz::Check(env_, c);
  if (!r.Accepted()) {
    ZwMain::MsgBox(QMessageBox::Information, r.message, ZwMain::kCaptionInfo, this);
    if (r.box == rjz::Box::Account) cbokm->setFocus();
    if (r.box == rjz::Box::DateFrom) txtDay0->setFocus();
    if (r.box == rjz::Box::DateTo) txtDay1->setFocus();
    return false;
  }
  // The boxes take the date texts as Check left them, so they agree with what is kept in cond_. By
  // month they stay as typed.
  if (!c.byMonth) {
    txtDay0->setText(c.dateFromText);
    txtDay1->setText(c.dateToText);
  }
  // Reached only on acceptance; after a refusal the journal window goes on with the conditions
  // confirmed before.
  cond_ = c;
  return true;
}

}  // namespace books
