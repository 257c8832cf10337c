// The daily report's condition dialog; see frmRbbCond.h.
#include "books/ui/frmRbbCond.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include "books/ui/BookDialogs.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ZwMainUi.h"

namespace books {

// Fills a dialog with a date, a grade range, two switches and the sheet choice, and turns them
// into one conditions value. Read takes the controls as they stand, Confirm has rbb::Check test
// that value, and only an accepted one is kept in cond_. Conditions() therefore gives default
// values until the first acceptance and the last accepted set after it, even when the controls
// have been changed since.
frmRbbCond::frmRbbCond(LedgerEnv& env, rbb::Kind kind, QWidget* parent)
    : QDialog(parent), env_(env), kind_(kind) {
  setWindowTitle(rbb::Caption(kind) + QStringLiteral("查询条件"));
  auto* form = new QFormLayout;
  txtDate = new QLineEdit(env.DateToStr(env.LoginDate().LoginDate), this);
  txtDate->setMaxLength(10);
  form->addRow(QStringLiteral("日期"), txtDate);
  // A chart that reports no grades still gives the range 1 to 1, so the maximum never falls below
  // the minimum.
  const int grades = qMax(1, env.GradeCount());
  txtGradeStart = new QSpinBox(this);
  txtGradeEnd = new QSpinBox(this);
  auto* grade = new QHBoxLayout;
  for (QSpinBox* box : {txtGradeStart, txtGradeEnd}) {
    box->setRange(1, grades);
    box->setValue(1);
    grade->addWidget(box);
  }
  // The end grade never lies before the start grade.
  connect(txtGradeStart, &QSpinBox::valueChanged, this, [this](int v) {
    if (txtGradeEnd->value() < v) txtGradeEnd->setValue(v);
  });
  connect(txtGradeEnd, &QSpinBox::valueChanged, this, [this](int v) {
    // With the start at 3, an end of 2 goes back to 3. The nested signal this raises finds both
    // equal and stops there.
    if (v < txtGradeStart->value()) txtGradeEnd->setValue(txtGradeStart->value());
  });
  form->addRow(QStringLiteral("级次"), grade);
  chkInclude = new QCheckBox(QStringLiteral("包含未记账凭证"), this);
  Checkye = new QCheckBox(QStringLiteral("有余额无发生也显示"), this);
  form->addRow(chkInclude);
  form->addRow(Checkye);
  Option1 = new QRadioButton(QStringLiteral("表内科目"), this);
  Option2 = new QRadioButton(QStringLiteral("表外科目"), this);
  Option1->setChecked(true);
  auto* sheet = new QHBoxLayout;
  sheet->addWidget(Option1);
  sheet->addWidget(Option2);
  form->addRow(sheet);
  // The choice is offered only when the chart has off-balance accounts.
  for (int i = 0; i < env.KmClassCount(); ++i)
    if (env.KmClasses().Name(i) == QStringLiteral("表外科目")) offSheet_ = true;
  Option1->setVisible(offSheet_);
  Option2->setVisible(offSheet_);
  AddConfirmButtons(this, form, [this] { return Confirm(); });
}

rbb::Conditions frmRbbCond::Read() const {
  rbb::Conditions c;
  c.kind = kind_;
  c.dateText = txtDate->text().trimmed();
  c.gradeFromText = QString::number(txtGradeStart->value());
  c.gradeToText = QString::number(txtGradeEnd->value());
  c.includeUnposted = chkInclude->isChecked();
  c.withIdleBalances = Checkye->isChecked();
  // 0 means the chart has no off-balance class, whatever the hidden buttons hold; otherwise 1 is
  // 表内科目 and 2 is 表外科目.
  c.sheetClass = !offSheet_ ? 0 : (Option1->isChecked() ? 1 : 2);
  return c;
}

bool frmRbbCond::Confirm() {
  const rbb::Conditions c = Read();
  const rbb::Refusal r = rbb::Check(env_, c);
  if (!r.Accepted()) {
    ZwMain::MsgBox(QMessageBox::Information, r.message, ZwMain::kCaptionInfo, this);
    if (r.dateBox) txtDate->setFocus();
    return false;
  }
  // A refusal has returned above, so it leaves the earlier confirmed conditions in place.
  cond_ = c;
  return true;
}

}  // namespace books
