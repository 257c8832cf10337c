// The detail ledger's filter dialog; see frmMxzFind.h.
#include "books/ui/frmMxzFind.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

#include "books/ui/BookDialogs.h"
#include "books/ui/frmZYX_Yj.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ZwMainUi.h"

namespace books {

// Builds the dialog that narrows the lines of a shown book and turns its boxes into a RowFilter.
// Confirm fills a fresh local filter and copies it to filter_ once nothing was refused, so
// Filter() goes on returning the last accepted one. User-defined item values have no boxes here:
// they pass through sDefine, which is shared with the 自定义项 dialog and read on confirmation.
frmMxzFind::frmMxzFind(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("明细账过滤条件"));
  auto* form = new QFormLayout;
  // The member pointers come in by reference and are null until this runs, so the validators
  // further down must follow the rows.
  auto pair = [this](QLineEdit*& a, QLineEdit*& b) {
    a = new QLineEdit(this);
    b = new QLineEdit(this);
    auto* row = new QHBoxLayout;
    row->addWidget(a);
    row->addWidget(b);
    return row;
  };
  form->addRow(QStringLiteral("日期"), pair(txtBeginDate, txtEndDate));
  cboSign = new QComboBox(this);
  FillSignCombo(env, cboSign);
  form->addRow(QStringLiteral("类别"), cboSign);
  form->addRow(QStringLiteral("凭证号"), pair(txtNo, txtNo2));
  for (QLineEdit* box : {txtNo, txtNo2}) box->setValidator(new QIntValidator(1, 99999, box));
  txtDigest = new QLineEdit(this);
  txtDigest->setMaxLength(30);
  form->addRow(QStringLiteral("摘要"), txtDigest);
  form->addRow(QStringLiteral("金额"), pair(txtM1, txtM2));
  txtDept = new QLineEdit(this);
  form->addRow(QStringLiteral("部门"), txtDept);
  cmdZdy = new QPushButton(QStringLiteral("自定义项..."), this);
  connect(cmdZdy, &QPushButton::clicked, this, [this] {
    frmZYX_Yj dlg(env_, sDefine, this);
    dlg.exec();
  });
  form->addRow(cmdZdy);
  AddConfirmButtons(this, form, [this] { return Confirm(); });
}

bool frmMxzFind::Refuse(QLineEdit* box, const QString& text) { return RefuseBox(this, box, text); }

bool frmMxzFind::Confirm() {
  RowFilter f;
  if (!ReadDate(env_, this, txtBeginDate, f.dateFrom) || !ReadDate(env_, this, txtEndDate, f.dateTo)) return false;
  f.csign = cboSign->currentData().toString();
  // An empty box reads as 0, which lies outside the validator's range of 1 to 99999.
  f.noFrom = txtNo->text().toInt();
  f.noTo = txtNo2->text().toInt();
  f.digestContains = txtDigest->text();
  if (!ReadMoney(this, txtM1, f.amountFrom) || !ReadMoney(this, txtM2, f.amountTo)) return false;
  const QString dept = txtDept->text().trimmed();
  if (!dept.isEmpty()) {
    f.dept = env_.FindBm(dept);
    // A blank department skips the lookup and leaves the code empty; only typed text that finds no
    // code is refused.
    if (f.dept.isEmpty()) return Refuse(txtDept, QStringLiteral("部门输入非法！"));
  }
  for (size_t i = 0; i < sDefine.size(); ++i) f.defines[i] = sDefine[i].trimmed();
  filter_ = f;
  return true;
}

}  // namespace books
