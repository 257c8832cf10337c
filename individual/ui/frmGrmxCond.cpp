// The individual detail ledgers' condition dialogs; see frmGrmxCond.h.
#include "individual/ui/frmGrmxCond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include "books/ui/BookDialogs.h"
#include "books/ui/KeyedDetailForm.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ZwMainUi.h"

namespace individual {

QString frmGrmxCond::CaptionOf(GrMxzBook book) {
  switch (book) {
    case GrMxzBook::ByAccount:
      return QStringLiteral("个人往来_科目明细账");
    case GrMxzBook::ByDept:
      return QStringLiteral("个人往来_部门明细账");
    case GrMxzBook::ByPerson:
      return QStringLiteral("个人往来__个人明细账");
    case GrMxzBook::ThreeColumn:
      return QStringLiteral("个人往来_三栏明细账");
  }
  return {};
}

QString frmGrmxCond::SavedKeyOf(GrMxzBook book) {
  switch (book) {
    case GrMxzBook::ByAccount:
      return QStringLiteral("GMK");
    case GrMxzBook::ByDept:
      return QStringLiteral("GMB");
    case GrMxzBook::ByPerson:
      return QStringLiteral("GMG");
    case GrMxzBook::ThreeColumn:
      return QStringLiteral("GMS");
  }
  return {};
}

frmGrmxCond::frmGrmxCond(LedgerEnv& env, GrMxzBook book, QWidget* parent)
    : KeyedDetailConds(env, book, CheckGrMxz, CheckGrBoxes, parent) {
  setObjectName(WindowNameOf(book) + QStringLiteral("Cond"));
  setWindowTitle(CaptionOf(book));
  auto* form = new QFormLayout;
  if (book != GrMxzBook::ByPerson) {
    cbokm = books::AddAccountRow(this, form, QStringLiteral("cbokm"));
    LedgerEnvWidgets::FillKmCombo(env, cbokm, 14);
  }
  books::AddMonthRow(this, form, QStringLiteral("cboMonthStart"), QStringLiteral("cboMonthEnd"),
                     cboMonthStart, cboMonthEnd);
  FillMonths(env, cboMonthStart, cboMonthEnd);
  if (book != GrMxzBook::ByAccount)
    txtDept = books::AddRefRow(
        this, form, QStringLiteral("部门"),
        book == GrMxzBook::ByDept ? QStringLiteral("txtBM") : QStringLiteral("txtDept"),
        [this](QLineEdit*) { Pick(false); }, QStringLiteral("cmdDept"));
  if (book == GrMxzBook::ByPerson || book == GrMxzBook::ThreeColumn)
    txtPerson = books::AddRefRow(
        this, form, QStringLiteral("个人"), QStringLiteral("txtPerson"), [this](QLineEdit*) { Pick(true); },
        QStringLiteral("cmdPerson"));
  chkInclude = books::AddIncludeRow(this, form);
  Check1 = new QCheckBox(QStringLiteral("借方在前，贷方在后"), this);
  Check1->setObjectName(QStringLiteral("Check1"));
  form->addRow(Check1);
  FinishForm(form, SavedKeyOf(book));
}

void frmGrmxCond::FillMonths(LedgerEnv& env, QComboBox* start, QComboBox* end) {
  for (QComboBox* box : {start, end}) {
    box->addItem(QStringLiteral("期初"), 0);
    for (int m = 1; m <= 12; ++m) box->addItem(env.Periods().MonthText(m - 1), m);
    box->setCurrentIndex(qBound(1, env.LoginDate().Period, 12));
  }
  // Only the user's own change moves the other box.
  QObject::connect(start, &QComboBox::activated, end, [end](int i) {
    if (i > end->currentIndex()) end->setCurrentIndex(i);
  });
  QObject::connect(end, &QComboBox::activated, start, [start](int i) {
    if (i < start->currentIndex()) start->setCurrentIndex(i);
  });
}

// The archive reference of a box; a cancelled pick leaves both boxes as
// they were. A person picked brings the person's department along.
void frmGrmxCond::Pick(bool person) {
  QLineEdit* box = person ? txtPerson : txtDept;
  EntRefDlg ref;
  ref.SetPara(0, &env_.Conn());
  ref.SetPara(2, box->text().trimmed());
  const QString dept = txtDept ? txtDept->text().trimmed() : QString();
  if (!person) {
    ref.SetPara(1, EntRefDlg::kDepartment);
  } else if (!dept.isEmpty() && !env_.FindBm(dept, 0).isEmpty()) {
    ref.SetPara(1, EntRefDlg::kPersonOfDept);
    ref.SetPara(4, env_.FindBm(dept, 0));
  } else {
    ref.SetPara(1, EntRefDlg::kPerson);
  }
  if (ref.Show(this)) {
    box->setText(ref.GetReturn(2));
    if (person && txtDept) txtDept->setText(ref.GetReturn(3));
  }
}

QList<CondItem> frmGrmxCond::ConditionItems() const {
  GrMxzSaved s;
  if (book_ != GrMxzBook::ByPerson) {
    // An upper-level account is kept as a pattern over its sub-accounts.
    const QString code = CodeOfAccountText(cbokm->currentText());
    const bool leaf = env_.GetKmAttr(code, 29).toBool();
    s.accountOp = leaf ? QStringLiteral("=") : QStringLiteral("like");
    s.account = leaf ? code : code + QLatin1Char('*');
  }
  if (book_ != GrMxzBook::ByAccount) s.dept = env_.FindBm(txtDept->text().trimmed(), 0);
  if (PersonBox()) s.person = env_.FindGr(txtPerson->text().trimmed(), 0);
  s.month1 = QString::number(cboMonthStart->currentIndex());
  s.month2 = QString::number(cboMonthEnd->currentIndex());
  s.include = chkInclude->isChecked();
  s.debitFirst = Check1->isChecked();
  return GrMxzItems(book_, s);
}

bool frmGrmxCond::PersonBox() const {
  return book_ == GrMxzBook::ByPerson || book_ == GrMxzBook::ThreeColumn;
}

void frmGrmxCond::ApplyItems(const QList<CondItem>& items) {
  const GrMxzSaved s = GrMxzFromItems(book_, items);
  if (book_ != GrMxzBook::ByPerson) {
    // An account no longer listed leaves the last entry chosen.
    QString code = s.account;
    if (code.endsWith(QLatin1Char('*'))) code.chop(1);
    if (!SelectAccount(code) && cbokm->count() > 0) cbokm->setCurrentIndex(cbokm->count() - 1);
  }
  if (book_ != GrMxzBook::ByAccount) txtDept->setText(env_.FindBm(s.dept, 1));
  if (PersonBox()) txtPerson->setText(env_.FindGr(s.person, 1));
  for (const auto& [box, text] : {std::pair{cboMonthStart, s.month1}, std::pair{cboMonthEnd, s.month2}}) {
    bool ok = false;
    const int i = text.toInt(&ok);
    if (ok && i >= 0 && i < box->count()) box->setCurrentIndex(i);
  }
  chkInclude->setChecked(s.include);
  Check1->setChecked(s.debitFirst);
}

GrMxzInput frmGrmxCond::Input() const {
  GrMxzInput in;
  in.book = book_;
  if (cbokm && cbokm->currentIndex() >= 0) in.accountText = cbokm->currentText();
  if (txtDept) in.deptText = txtDept->text();
  if (txtPerson) in.personText = txtPerson->text();
  in.m1 = cboMonthStart->currentIndex();
  in.m2 = cboMonthEnd->currentIndex();
  in.includeUnposted = chkInclude->isChecked();
  in.debitFirst = Check1->isChecked();
  return in;
}

bool frmGrmxCond::Passed(const GrMxzCheck& check) {
  if (!check.deptName.isEmpty() && txtDept) txtDept->setText(check.deptName);
  if (!check.personName.isEmpty() && txtPerson) txtPerson->setText(check.personName);
  if (check.ok) return true;
  QWidget* focus = check.focus == QLatin1String("cbokm")           ? static_cast<QWidget*>(cbokm)
                   : check.focus == QLatin1String("txtPerson")     ? static_cast<QWidget*>(txtPerson)
                   : check.focus == QLatin1String("cboMonthStart") ? static_cast<QWidget*>(cboMonthStart)
                                                                   : static_cast<QWidget*>(txtDept);
  books::ShowRefusal(this, QMessageBox::Information, check.message, focus, false);
  return false;
}

bool frmGrmxCond::SelectAccount(const QString& code) { return books::SelectAccountCode(cbokm, code); }

void frmGrmxCond::SetFrom(const QVariantMap& args) {
  const QString km = args.value(QStringLiteral("SelKmCode")).toString();
  if (!km.isEmpty()) SelectAccount(km);
  const QString bm = args.value(QStringLiteral("SelBmCode")).toString();
  if (txtDept && args.contains(QStringLiteral("SelBmCode")))
    txtDept->setText(env_.FindBm(bm, 1).isEmpty() ? bm : env_.FindBm(bm, 1));
  const QString gr = args.value(QStringLiteral("SelGrCode")).toString();
  if (txtPerson && args.contains(QStringLiteral("SelGrCode")))
    txtPerson->setText(env_.FindGr(gr, 1).isEmpty() ? gr : env_.FindGr(gr, 1));
  auto month = [](QComboBox* box, const QVariant& m) {
    if (m.isValid() && m.toInt() >= 0 && m.toInt() < box->count()) box->setCurrentIndex(m.toInt());
  };
  month(cboMonthStart, args.value(QStringLiteral("m1"), args.value(QStringLiteral("month"))));
  month(cboMonthEnd, args.value(QStringLiteral("m2"), args.value(QStringLiteral("month"))));
  if (args.contains(QStringLiteral("Include")))
    chkInclude->setChecked(args.value(QStringLiteral("Include")).toBool());
}

}  // namespace individual
