// The individual balance tables' condition dialogs; see frmGrYeCond.h.
#include "individual/ui/frmGrYeCond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/LedgerEnvWidgets.h"

namespace {

using GrYe::YeTable;

}  // namespace

frmGrYeCond::frmGrYeCond(LedgerEnv& env, YeTable table, QWidget* parent)
    : frmBmZZConBase(env, GrYe::BookOf(table).dialogCaption, GrYe::BookOf(table).condBook, parent),
      table_(table) {
  setObjectName(GrYe::BookOf(table).dialog);
  auto* g = new QGridLayout;
  int row = 0;
  if (table != YeTable::Gr) {
    cbokm = new QComboBox(this);
    cbokm->setObjectName(table == YeTable::Sl ? QStringLiteral("cboKm") : QStringLiteral("cbokm"));
    cbokm->setMinimumContentsLength(24);
    LedgerEnvWidgets::FillKmCombo(env_, cbokm, 14);
    g->addWidget(new QLabel(QStringLiteral("科目"), this), row, 0);
    g->addWidget(cbokm, row++, 1);
  }
  if (table != YeTable::Km) {
    txtDept = AddDeptBox(g, row++, QStringLiteral("部门"),
                         table == YeTable::Bm ? QStringLiteral("txtBM") : QStringLiteral("txtDept"));
  }
  if (table == YeTable::Gr || table == YeTable::Sl) {
    txtPerson = new QLineEdit(this);
    txtPerson->setObjectName(QStringLiteral("txtPerson"));
    cmdPerson = new QToolButton(this);
    cmdPerson->setObjectName(QStringLiteral("cmdPerson"));
    cmdPerson->setText(QStringLiteral("…"));
    cmdPerson->setFocusPolicy(Qt::NoFocus);
    connect(cmdPerson, &QToolButton::clicked, this, [this] {
      EntRefDlg ref;
      ref.SetPara(0, &env_.Conn());
      ref.SetPara(2, txtPerson->text());
      ref.SetPara(3, true);
      if (!txtDept->text().trimmed().isEmpty()) {
        ref.SetPara(1, EntRefDlg::kPersonOfDept);
        ref.SetPara(4, env_.FindBm(txtDept->text().trimmed(), 0));
      } else {
        ref.SetPara(1, EntRefDlg::kPerson);
      }
      // A cancelled pick leaves both boxes as they were.
      if (ref.Show(this)) {
        txtPerson->setText(ref.GetReturn(2));
        txtDept->setText(ref.GetReturn(3));
      }
      txtPerson->setFocus();
    });
    auto* line = new QHBoxLayout;
    line->addWidget(txtPerson);
    line->addWidget(cmdPerson);
    g->addWidget(new QLabel(QStringLiteral("个人"), this), row, 0);
    g->addLayout(line, row++, 1);
  }
  if (table == YeTable::Sl) {
    cmdOK->setText(QStringLiteral("确认"));
    Finish(g);
    return;
  }
  AddMonths(g, row, cboMonthStart, cboMonthEnd);
  row += 2;
  // The end month of the login period, as the ledgers open.
  const int login = env_.LoginDate().Period;
  for (int i = 0; i < cboMonthEnd->count(); ++i)
    if (env_.MonthOfText(cboMonthEnd->itemText(i)) == login) cboMonthEnd->setCurrentIndex(i);
  txtYeStart = new QLineEdit(this);
  txtYeStart->setObjectName(QStringLiteral("txtYeStart"));
  txtYeEnd = new QLineEdit(this);
  txtYeEnd->setObjectName(QStringLiteral("txtYeEnd"));
  auto* range = new QHBoxLayout;
  range->addWidget(txtYeStart);
  range->addWidget(new QLabel(QStringLiteral("至"), this));
  range->addWidget(txtYeEnd);
  g->addWidget(new QLabel(QStringLiteral("余额"), this), row, 0);
  g->addLayout(range, row++, 1);
  auto* frame = new QGroupBox(QStringLiteral("统计方向"), this);
  frame->setObjectName(QStringLiteral("Frame2"));
  optJie = new QRadioButton(QStringLiteral("借方余额"), frame);
  optJie->setObjectName(QStringLiteral("optJie"));
  optDai = new QRadioButton(QStringLiteral("贷方余额"), frame);
  optDai->setObjectName(QStringLiteral("optDai"));
  optBoth = new QRadioButton(QStringLiteral("双方余额"), frame);
  optBoth->setObjectName(QStringLiteral("optBoth"));
  optBoth->setChecked(true);
  auto* dirs = new QHBoxLayout(frame);
  dirs->addWidget(optJie);
  dirs->addWidget(optDai);
  dirs->addWidget(optBoth);
  g->addWidget(frame, row++, 0, 1, 2);
  cmdOK->setText(QStringLiteral("确认"));
  Finish(g);
}

GrYe::YeInput frmGrYeCond::Input() const {
  GrYe::YeInput in;
  if (cbokm) in.accountText = cbokm->currentText();
  if (txtDept) in.deptText = txtDept->text();
  if (txtPerson) in.personText = txtPerson->text();
  in.include = chkInclude->isChecked();
  if (table_ == YeTable::Sl) return in;
  in.m1 = env_.MonthOfText(cboMonthStart->currentText());
  in.m2 = env_.MonthOfText(cboMonthEnd->currentText());
  in.lowerText = txtYeStart->text();
  in.upperText = txtYeEnd->text();
  in.direction = Direction();
  return in;
}

int frmGrYeCond::Direction() const {
  if (!optBoth) return 0;
  return optBoth->isChecked() ? 0 : (optDai->isChecked() ? 2 : 1);
}

DeptGeneral::CondCheck frmGrYeCond::Check(bool forSave) {
  GrYe::YeCond c;
  const GrYe::YeInput in = Input();
  GrYe::CondCheck r;
  try {
    switch (table_) {
      case YeTable::Km:
        r = forSave ? GrYe::CondCheck{} : GrYe::CheckKm(env_, in, c);
        break;
      case YeTable::Bm:
        r = forSave ? GrYe::CheckBmForSave(env_, in, c) : GrYe::CheckBm(env_, in, c);
        break;
      case YeTable::Gr:
        r = forSave ? GrYe::CheckGrForSave(env_, in, c) : GrYe::CheckGr(env_, in, c);
        break;
      case YeTable::Sl:
        r = forSave ? GrYe::CheckSlForSave(env_, in, c) : GrYe::CheckSl(env_, in, c);
        break;
    }
  } catch (const DbError& e) {
    r.ok = false;
    r.message = e.Text();
  }
  // The names found are shown, also when a later check refuses.
  if (txtDept && !c.dept.name.isEmpty()) txtDept->setText(c.dept.name);
  if (txtPerson && !c.person.name.isEmpty()) txtPerson->setText(c.person.name);
  if (r.ok && !forSave) cond = c;
  if (!r.ok && r.focus == 3 && txtYeStart) txtYeStart->setFocus();
  if (!r.ok && r.focus == 4 && cbokm) cbokm->setFocus();
  return r;
}

QLineEdit* frmGrYeCond::FocusBox(int focus) {
  switch (focus) {
    case 1:
      return txtDept;
    case 2:
      return txtPerson;
    case 3:
      return txtYeStart;
    default:
      return nullptr;
  }
}

QList<CondItem> frmGrYeCond::Items() {
  GrYe::YeSaved s;
  const GrYe::YeInput in = Input();
  if (cbokm) {
    const QString code = in.accountText.trimmed().section(QLatin1Char(' '), 0, 0);
    const bool leaf = env_.GetKmAttr(code, 29).toBool();
    s.accountOp = leaf ? QStringLiteral("=") : QStringLiteral("like");
    s.account = leaf ? code : code + QLatin1Char('*');
  }
  // The checks before a save have resolved the boxes to codes.
  GrYe::YeCond c;
  if (table_ == YeTable::Bm) GrYe::CheckBmForSave(env_, in, c);
  if (table_ == YeTable::Gr) GrYe::CheckGrForSave(env_, in, c);
  if (table_ == YeTable::Sl) GrYe::CheckSlForSave(env_, in, c);
  s.dept = c.dept.code;
  s.person = c.person.code;
  s.include = chkInclude->isChecked();
  if (table_ != YeTable::Sl) {
    s.month1 = env_.MonthOfText(cboMonthStart->currentText()) - 1;
    s.month2 = env_.MonthOfText(cboMonthEnd->currentText()) - 1;
    s.yeStart = txtYeStart->text();
    s.yeEnd = txtYeEnd->text();
    s.direction = optBoth->isChecked() ? QStringLiteral("双")
                                       : (optJie->isChecked() ? QStringLiteral("借") : QStringLiteral("贷"));
  }
  return GrYe::YeItems(table_, s);
}

void frmGrYeCond::ApplyItems(const QList<CondItem>& items) {
  const GrYe::YeSaved s = GrYe::YeFromItems(table_, items);
  if (cbokm) SelectAccount(cbokm, s.account.endsWith(QLatin1Char('*')) ? s.account.chopped(1) : s.account);
  if (txtDept) txtDept->setText(env_.FindBm(s.dept, 1));
  if (txtPerson) txtPerson->setText(env_.FindGr(s.person, 1));
  if (table_ != YeTable::Sl) {
    // Kept as the month's index in the year's list (month - 1).
    cboMonthStart->setCurrentText(env_.MonthComboItems().value(s.month1));
    cboMonthEnd->setCurrentText(env_.MonthComboItems().value(s.month2));
    txtYeStart->setText(s.yeStart);
    txtYeEnd->setText(s.yeEnd);
    if (!s.direction.isEmpty())
      (s.direction == QStringLiteral("双") ? optBoth
                                           : (s.direction == QStringLiteral("借") ? optJie : optDai))
          ->setChecked(true);
  }
  chkInclude->setChecked(s.include);
}

void frmGrYeCond::Show(const GrYe::YeCond& c) {
  if (cbokm) SelectAccount(cbokm, c.account);
  if (txtDept) txtDept->setText(c.dept.name);
  if (txtPerson) txtPerson->setText(c.person.name);
  chkInclude->setChecked(c.include);
  cond = c;
  if (table_ == YeTable::Sl) return;
  const QStringList months = env_.MonthComboItems();
  cboMonthStart->setCurrentText(months.value(c.m1 - 1));
  cboMonthEnd->setCurrentText(months.value(c.m2 - 1));
  txtYeStart->setText(c.lowerText);
  txtYeEnd->setText(c.upperText);
  (c.direction == 0 ? optBoth : (c.direction == 2 ? optDai : optJie))->setChecked(true);
  cond = c;
}
