// The batch print of individual detail ledgers; see frmGrPrn.h.
#include "individual/ui/frmGrPrn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include "books/BookRow.h"
#include "individual/GrMxzCells.h"
#include "individual/GrMxzConditions.h"
#include "individual/ui/frmGrmxCond.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ZwMainUi.h"

namespace individual {

// Collects the range and format for printing many persons' ledgers and hands the run to RunGrPrn.
// CheckBoxes validates the department and person and keeps their codes in dept_ and person_;
// RunBook then prints from these, so the check has to come first. A print key stands for a
// department and person pair, which PersonKeyParts splits for the progress text and the printing.
// PrintingOf supplies the layout, columns and cell texts.
QString frmGrPrn::Caption() { return QStringLiteral("打印个人明细账"); }

frmGrPrn::frmGrPrn(LedgerEnv& env, QWidget* parent)
    : KeyedBatchDialog(env, QStringLiteral("frmGrPrn"), Caption(), parent) {
  auto box = [this](const QString& name, const QString& caption, bool person) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    auto* ref = new QPushButton(QStringLiteral("..."), this);
    ref->setObjectName(person ? QStringLiteral("cmdPerson") : QStringLiteral("cmdDept"));
    ref->setMaximumWidth(28);
    ref->setFocusPolicy(Qt::NoFocus);
    connect(ref, &QPushButton::clicked, this, [this, person] { Pick(person); });
    connect(new QShortcut(QKeySequence(Qt::Key_F2), edit, nullptr, nullptr, Qt::WidgetShortcut),
            &QShortcut::activated, this, [this, person] { Pick(person); });
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(ref);
    Form()->addRow(caption, row);
    return edit;
  };
  txtDept = box(QStringLiteral("txtDept"), QStringLiteral("部门"), false);
  txtPerson = box(QStringLiteral("txtPerson"), QStringLiteral("个人"), true);
  AddAccountRow();
  LedgerEnvWidgets::FillKmCombo(env, cboKm, 14, {}, true);
  cboKm->insertItem(0, QString());  // every account of the list
  cboKm->setCurrentIndex(0);
  AddCommonRows();

  // The person books' months start with 期初 (a choice of month 1 here).
  cboMonthStart->clear();
  cboMonthEnd->clear();
  cboMonthStart->setObjectName(QStringLiteral("cboMonthStart"));
  cboMonthEnd->setObjectName(QStringLiteral("cboMonthEnd"));
  frmGrmxCond::FillMonths(env, cboMonthStart, cboMonthEnd);
  cboStyle->setObjectName(QStringLiteral("cboStyle"));
  chkAllNone->setText(QStringLiteral("无期初余额,本期无发生也打"));
  chkHaveQc->setText(QStringLiteral("有期初余额但本期无发生也打印"));
  chkLastPage->setText(QStringLiteral("若最后一页未满页也打印"));
  optStyle1->setText(QStringLiteral("按会计科目中设置的账页格式打印"));
  optStyle2->setText(QStringLiteral("按所选账页格式打印"));
  optStyle2->setChecked(true);
  // Every person of the archive takes those with an opening with it.
  connect(chkAllNone, &QCheckBox::toggled, this, [this](bool on) {
    if (on) chkHaveQc->setChecked(true);
  });
  connect(optStyle1, &QRadioButton::toggled, this, [this](bool on) { cboStyle->setEnabled(!on); });
  // An account chosen prints in its own format or the chosen one; only
  // with every account does "the same format only" mean something.
  connect(cboKm, &QComboBox::activated, this, [this](int i) {
    const QString code = CodeOfAccountText(cboKm->itemText(i));
    optStyle3->setEnabled(code.isEmpty());
    // optStyle3 has just been disabled, so the choice must not stay on it. Checking optStyle1 also
    // disables cboStyle through the toggled connection.
    if (!code.isEmpty() && optStyle3->isChecked()) optStyle1->setChecked(true);
    // The formats offered depend on the account, so the list is rebuilt for each choice. The
    // account's own format, attribute 8, is then selected if the list has it; otherwise the
    // selection stays as the refill left it.
    cboStyle->clear();
    LedgerEnvWidgets::FillBookStyleCombo(Env(), cboStyle, code);
    const QString own = code.isEmpty() ? QString() : Env().GetKmAttr(code, 8).toString().trimmed();
    if (cboStyle->findText(own) >= 0) cboStyle->setCurrentIndex(cboStyle->findText(own));
  });
}

// The first row is the empty one that stands for every account, so it does not count: no accounts
// make one row and false, three make four rows and true.
bool frmGrPrn::HasAccounts() const { return cboKm->count() > 1; }

void frmGrPrn::Pick(bool person) {
  QLineEdit* edit = person ? txtPerson : txtDept;
  EntRefDlg ref;
  ref.SetPara(0, &Env().Conn());
  ref.SetPara(2, edit->text().trimmed());
  // A department text that resolves to a code narrows the person list to that department; an empty
  // or unknown one offers all persons.
  const QString dept = Env().FindBm(txtDept->text().trimmed(), 0);
  if (!person) {
    ref.SetPara(1, EntRefDlg::kDepartment);
  } else {
    ref.SetPara(1, dept.isEmpty() ? EntRefDlg::kPerson : EntRefDlg::kPersonOfDept);
    if (!dept.isEmpty()) ref.SetPara(4, dept);
  }
  if (ref.Show(this)) {
    edit->setText(ref.GetReturn(2));
    // The person picked brings the department along, replacing what was typed there, so the two
    // boxes agree.
    if (person) txtDept->setText(ref.GetReturn(3));
  }
  edit->setFocus();
}

bool frmGrPrn::CheckBoxes() {
  GrPrnChoice choice;
  const GrPrnRange range = CheckGrPrnRange(Env(), txtDept->text(), txtPerson->text(), choice);
  if (!range.ok) {
    refusal = range.message;
    ZwMain::MsgBox(QMessageBox::Information, range.message, ZwMain::kCaptionInfo, this);
    (range.focus == QLatin1String("txtPerson") ? txtPerson : txtDept)->setFocus();
    return false;
  }
  if (!range.deptName.isEmpty()) txtDept->setText(range.deptName);
  // Only a range that passed reaches these fields; after a refusal they keep their earlier values.
  dept_ = choice.base.dept;
  person_ = choice.person;
  return true;
}

void frmGrPrn::BookChoice(dept::BatchChoice& choice) const {
  // The opening entry counts as month 1, and the end is never before the start: 0 to 0 becomes 1
  // to 1, and 5 to 3 becomes 5 to 5. m1 must be raised first, since m2 is measured against it.
  choice.m1 = qMax(1, choice.m1);
  choice.m2 = qMax(choice.m1, choice.m2);
  choice.dept = Env().FindBm(txtDept->text().trimmed(), 0);
}

// Looks the person up from the box as it stands now, not from person_, so it does not depend on
// CheckBoxes having run.
GrPrnChoice frmGrPrn::PersonChoice() const {
  GrPrnChoice c;
  c.base = Choice();
  const QString text = txtPerson->text().trimmed();
  c.person = text.isEmpty() ? QString() : Env().FindGr(text, 0);
  return c;
}

dept::BatchOutcome frmGrPrn::RunBook(const dept::BatchChoice& choice, const dept::BatchHooks& hooks) {
  GrPrnChoice c;
  c.base = choice;
  // Overrides the department BookChoice took from the box with the code the check settled on, so
  // that department and person come from the same check.
  c.base.dept = dept_;
  c.person = person_;
  return RunGrPrn(Env().Conn(), c, hooks);
}

QString frmGrPrn::KeyText(const QString& key) const {
  const QStringList pair = PersonKeyParts(key);
  return QStringLiteral(" 部门：") + Env().FindBm(pair[0], 1) + QStringLiteral(" ,个人：") + Env().FindGr(pair[1], 1);
}

QString frmGrPrn::ProgressText(const QString& account, const QString& key) const {
  // An empty key means no person is being printed yet, and the base words the message from the
  // account.
  return key.isEmpty() ? KeyedBatchDialog::ProgressText(account, key) : QStringLiteral("正在打印") + KeyText(key);
}

dept::KeyedBatchDialog::Printing frmGrPrn::PrintingOf() const {
  Printing p;
  p.printKey = QStringLiteral("GrMxzSl");
  p.gridFuncId = QStringLiteral("GL1003");
  p.layout = mdlBmXm::InitGrPrnGrid;
  p.columns = grmxz::kColumns;
  p.monthCaption = QStringLiteral("月份：");
  // Pre-printed paper (not 数量外币式) writes the dates in cells of their
  // own, and 数量金额式 the unit prices beside the quantities.
  const GrCellStyle cells = GrStyleOf(Env(), GrMxzBook::ThreeColumn);
  // cells is captured by value because the function object is used after this method has returned.
  p.styledCells = [cells](const books::BookRow& row, const QString& styleName, bool proofFitPrt) {
    // Each row starts from a fresh copy, so one row's flags do not reach the next. On pre-printed
    // paper QuantityAmount gets both dated and priced, and QuantityForeign gets neither; other
    // formats get dated alone. Without proofFitPrt both are false for every format.
    GrCellStyle style = cells;
    const books::BookFormat format = books::BookFormatOf(styleName);
    style.dated = proofFitPrt && format != books::BookFormat::QuantityForeign;
    style.priced = style.dated && format == books::BookFormat::QuantityAmount;
    return GrMxzCells(row, style);
  };
  p.keyCodes = [](const QString& key) { return PersonKeyParts(key); };
  return p;
}

}  // namespace individual
