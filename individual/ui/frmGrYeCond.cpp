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

// The store keeps an item's number, comparison and value; the caption
// names the item in the book's order.
CondItem Item(int n, const QString&, const QString& op, const QString& value) {
  CondItem i;
  i.ObjectNum = n;
  i.Operator = op;
  i.Value = value;
  return i;
}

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
    captions_ << QStringLiteral("科目");
  }
  if (table != YeTable::Km) {
    txtDept = AddDeptBox(g, row++, QStringLiteral("部门"),
                         table == YeTable::Bm ? QStringLiteral("txtBM") : QStringLiteral("txtDept"));
    captions_ << QStringLiteral("部门");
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
    captions_ << QStringLiteral("个人");
  }
  if (table == YeTable::Sl) {
    captions_ << QStringLiteral("是否包含未记账");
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
  captions_ << QStringLiteral("起始月") << QStringLiteral("终止月") << QStringLiteral("起始余额")
            << QStringLiteral("终止余额") << QStringLiteral("统计方向") << QStringLiteral("是否包含未记账");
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

int frmGrYeCond::NumberOf(const QString& caption) const { return captions_.indexOf(caption) + 1; }

QList<CondItem> frmGrYeCond::Items() {
  QList<CondItem> out;
  const GrYe::YeInput in = Input();
  if (cbokm) {
    const QString code = in.accountText.trimmed().section(QLatin1Char(' '), 0, 0);
    const bool leaf = env_.GetKmAttr(code, 29).toBool();
    out << Item(NumberOf(QStringLiteral("科目")), QStringLiteral("科目"),
                leaf ? QStringLiteral("=") : QStringLiteral("like"), leaf ? code : code + QLatin1Char('*'));
  }
  // The checks before a save have resolved the boxes to codes.
  GrYe::YeCond c;
  if (table_ == YeTable::Bm) GrYe::CheckBmForSave(env_, in, c);
  if (table_ == YeTable::Gr) GrYe::CheckGrForSave(env_, in, c);
  if (table_ == YeTable::Sl) GrYe::CheckSlForSave(env_, in, c);
  if (txtDept)
    out << Item(NumberOf(QStringLiteral("部门")), QStringLiteral("部门"), QStringLiteral("="), c.dept.code);
  if (txtPerson)
    out << Item(NumberOf(QStringLiteral("个人")), QStringLiteral("个人"), QStringLiteral("="), c.person.code);
  const QString included = chkInclude->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  if (table_ == YeTable::Sl)
    return out << Item(NumberOf(QStringLiteral("是否包含未记账")), QStringLiteral("是否包含未记账"), {},
                       included);
  out << Item(NumberOf(QStringLiteral("起始月")), QStringLiteral("起始月"), QStringLiteral(">="),
              QString::number(env_.MonthOfText(cboMonthStart->currentText()) - 1))
      << Item(NumberOf(QStringLiteral("终止月")), QStringLiteral("终止月"), QStringLiteral("<="),
              QString::number(env_.MonthOfText(cboMonthEnd->currentText()) - 1))
      << Item(NumberOf(QStringLiteral("起始余额")), QStringLiteral("起始余额"), QStringLiteral(">="),
              txtYeStart->text())
      << Item(NumberOf(QStringLiteral("终止余额")), QStringLiteral("终止余额"), QStringLiteral("<="),
              txtYeEnd->text())
      << Item(NumberOf(QStringLiteral("统计方向")), QStringLiteral("统计方向"), QStringLiteral("="),
              optBoth->isChecked() ? QStringLiteral("双")
                                   : (optJie->isChecked() ? QStringLiteral("借") : QStringLiteral("贷")))
      << Item(NumberOf(QStringLiteral("是否包含未记账")), QStringLiteral("是否包含未记账"), {}, included);
  return out;
}

void frmGrYeCond::ApplyItem(const CondItem& item) {
  const QString caption = captions_.value(item.ObjectNum - 1);
  if (caption == QStringLiteral("科目") && cbokm) {
    const QString code = item.Value.endsWith(QLatin1Char('*')) ? item.Value.chopped(1) : item.Value;
    SelectAccount(cbokm, code);
  } else if (caption == QStringLiteral("部门") && txtDept) {
    txtDept->setText(env_.FindBm(item.Value, 1));
  } else if (caption == QStringLiteral("个人") && txtPerson) {
    txtPerson->setText(env_.FindGr(item.Value, 1));
  } else if (caption == QStringLiteral("起始月")) {
    // Kept as the month's index in the year's list (month - 1).
    cboMonthStart->setCurrentText(env_.MonthComboItems().value(item.Value.toInt()));
  } else if (caption == QStringLiteral("终止月")) {
    cboMonthEnd->setCurrentText(env_.MonthComboItems().value(item.Value.toInt()));
  } else if (caption == QStringLiteral("起始余额")) {
    txtYeStart->setText(item.Value);
  } else if (caption == QStringLiteral("终止余额")) {
    txtYeEnd->setText(item.Value);
  } else if (caption == QStringLiteral("统计方向")) {
    (item.Value == QStringLiteral("双") ? optBoth : (item.Value == QStringLiteral("借") ? optJie : optDai))
        ->setChecked(true);
  } else if (caption == QStringLiteral("是否包含未记账")) {
    chkInclude->setChecked(item.Value != QLatin1String("0"));
  }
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
