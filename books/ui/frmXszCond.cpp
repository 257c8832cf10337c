// The chronological ledger's condition dialog; see frmXszCond.h.
#include "books/ui/frmXszCond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QVBoxLayout>

#include "books/BookEngine.h"
#include "books/ui/BookDialogs.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ZwMainUi.h"

namespace books {

namespace {
QHBoxLayout* Pair(QWidget* a, QWidget* b) {
  auto* row = new QHBoxLayout;
  row->addWidget(a);
  row->addWidget(b);
  return row;
}
}  // namespace

frmXszCond::frmXszCond(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("序时账查询条件"));
  auto* form = new QFormLayout;
  const int p = env.LoginDate().Period >= 1 ? env.LoginDate().Period : 1;
  txtBeginDate = new QLineEdit(env.DateToStr(env.Periods().PeriodDate(p - 1, 0)), this);
  txtEndDate = new QLineEdit(env.DateToStr(env.Periods().PeriodDate(p - 1, 1)), this);
  form->addRow(QStringLiteral("日期"), Pair(txtBeginDate, txtEndDate));
  cboSign = new QComboBox(this);
  FillSignCombo(env, cboSign);
  form->addRow(QStringLiteral("类别"), cboSign);
  txtNo = new QLineEdit(this);
  txtNo2 = new QLineEdit(this);
  for (QLineEdit* box : {txtNo, txtNo2}) box->setValidator(new QIntValidator(1, 99999, box));
  form->addRow(QStringLiteral("凭证号"), Pair(txtNo, txtNo2));
  txtDigest = new QLineEdit(this);
  txtDigest->setMaxLength(30);
  form->addRow(QStringLiteral("摘要"), txtDigest);
  txtKm1 = new QLineEdit(this);
  txtKm2 = new QLineEdit(this);
  form->addRow(QStringLiteral("科目"), txtKm1);
  form->addRow(QStringLiteral("对方科目"), txtKm2);
  txtM1 = new QLineEdit(this);
  txtM2 = new QLineEdit(this);
  form->addRow(QStringLiteral("金额"), Pair(txtM1, txtM2));
  txtDept = new QLineEdit(this);
  txtPerson = new QLineEdit(this);
  txtKh = new QLineEdit(this);
  txtGys = new QLineEdit(this);
  form->addRow(QStringLiteral("部门"), txtDept);
  form->addRow(QStringLiteral("个人"), txtPerson);
  form->addRow(QStringLiteral("客户"), txtKh);
  form->addRow(QStringLiteral("供应商"), txtGys);
  chkInclude = new QCheckBox(QStringLiteral("包含未记账凭证"), this);
  form->addRow(chkInclude);
  AddConfirmButtons(this, form, [this] { return Confirm(); });
}

bool frmXszCond::Refuse(QLineEdit* box, const QString& text) { return RefuseBox(this, box, text); }

bool frmXszCond::Confirm() {
  BookCondition c;
  c.grouping = BookGrouping::List;
  c.includeUnposted = chkInclude->isChecked();
  c.rightsUser = RightsUserOf(env_);
  LineFilter& f = c.lines;
  if (!ReadDate(env_, this, txtBeginDate, f.dateFrom) || !ReadDate(env_, this, txtEndDate, f.dateTo)) return false;
  if (f.dateFrom.isValid() && f.dateTo.isValid() && f.dateFrom > f.dateTo)
    return Refuse(txtBeginDate, QStringLiteral("起始日期不能大于终止日期！"));
  f.csign = cboSign->currentData().toString();
  f.noFrom = txtNo->text().toInt();
  f.noTo = txtNo2->text().toInt();
  f.digestContains = txtDigest->text();
  for (QLineEdit* box : {txtKm1, txtKm2}) {
    const QString t = box->text().trimmed();
    if (t.isEmpty()) continue;
    const QString code = env_.FindKm(t, 2, false);
    if (code.isEmpty()) return Refuse(box, QStringLiteral("科目输入非法！"));
    box->setText(code);
  }
  f.accountPrefix = txtKm1->text();
  f.counterAccount = txtKm2->text();
  if (!ReadMoney(this, txtM1, f.amountFrom) || !ReadMoney(this, txtM2, f.amountTo)) return false;
  const struct {
    QLineEdit* box;
    QString* code;
    std::function<QString(const QString&)> find;
    const char* what;
  } archives[] = {
      {txtDept, &f.dept, [this](const QString& t) { return env_.FindBm(t); }, "部门"},
      {txtPerson, &f.person, [this](const QString& t) { return env_.FindGr(t); }, "个人"},
      {txtKh, &f.customer, [this](const QString& t) { return env_.FindCus(t); }, "客户"},
      {txtGys, &f.supplier, [this](const QString& t) { return env_.FindVen(t); }, "供应商"},
  };
  for (const auto& a : archives) {
    const QString t = a.box->text().trimmed();
    if (t.isEmpty()) continue;
    *a.code = a.find(t);
    if (a.code->isEmpty()) return Refuse(a.box, QString::fromUtf8(a.what) + QStringLiteral("输入非法！"));
  }
  // The months the dates reach; without dates the whole year.
  if (f.dateFrom.isValid()) c.monthFrom = qMax(1, env_.GetPeriod(f.dateFrom));
  if (f.dateTo.isValid() && env_.GetPeriod(f.dateTo) > 0) c.monthTo = env_.GetPeriod(f.dateTo);
  if (c.monthFrom > c.monthTo) c.monthTo = c.monthFrom;
  cond_ = c;
  return true;
}

}  // namespace books
