// The individual balance tables' condition dialogs; see frmGrYeCond.h.
#include "individual/ui/frmGrYeCond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "books/ui/RadioGroup.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/EntRefDlg.h"

namespace {

using GrYe::YeTable;

// Serves as the condition dialog for four balance tables, which differ in the boxes they have; a
// box the table lacks stays null. The constructor makes the boxes and registers four handlers with
// the base dialog: check, items, apply and focus. Input gathers the boxes into one record, Checked
// has GrYe resolve and test it and keeps the result in `cond`, and ItemsOf and ShowSaved turn the
// boxes into saved items and back. Show fills the boxes from a window's conditions instead.
int Direction(const frmGrYeCond& d) {
  if (!d.optBoth) return 0;
  // 0 stands for both directions, 1 for 借 and 2 for 贷; Show reads the same numbers back.
  return d.optBoth->isChecked() ? 0 : (d.optDai->isChecked() ? 2 : 1);
}

GrYe::YeInput Input(const frmGrYeCond& d, LedgerEnv& env) {
  GrYe::YeInput in;
  if (d.cbokm) in.accountText = d.cbokm->currentText();
  if (d.txtDept) in.deptText = d.txtDept->text();
  if (d.txtPerson) in.personText = d.txtPerson->text();
  in.include = d.chkInclude->isChecked();
  // The three-column table has no month, range or direction boxes, so reading on would go through
  // null pointers.
  if (d.Table() == YeTable::Sl) return in;
  in.m1 = env.MonthOfText(d.cboMonthStart->currentText());
  in.m2 = env.MonthOfText(d.cboMonthEnd->currentText());
  in.lowerText = d.txtYeStart->text();
  in.upperText = d.txtYeEnd->text();
  in.direction = Direction(d);
  return in;
}

DeptGeneral::CondCheck Checked(frmGrYeCond& d, LedgerEnv& env, bool forSave) {
  GrYe::YeCond c;
  const GrYe::YeInput in = Input(d, env);
  GrYe::CondCheck r;
  try {
    switch (d.Table()) {
      case YeTable::Km:
        // The by-account conditions have no check of their own before a save; a default CondCheck
        // is answered.
        r = forSave ? GrYe::CondCheck{} : GrYe::CheckKm(env, in, c);
        break;
      case YeTable::Bm:
        r = forSave ? GrYe::CheckBmForSave(env, in, c) : GrYe::CheckBm(env, in, c);
        break;
      case YeTable::Gr:
        r = forSave ? GrYe::CheckGrForSave(env, in, c) : GrYe::CheckGr(env, in, c);
        break;
      case YeTable::Sl:
        r = forSave ? GrYe::CheckSlForSave(env, in, c) : GrYe::CheckSl(env, in, c);
        break;
    }
  } catch (const DbError& e) {
    // A database failure is turned into a refusal with the error's text, so the caller handles it
    // like any failed check.
    r.ok = false;
    r.message = e.Text();
  }
  // The names found are shown, also when a later check refuses.
  if (d.txtDept && !c.dept.name.isEmpty()) d.txtDept->setText(c.dept.name);
  if (d.txtPerson && !c.person.name.isEmpty()) d.txtPerson->setText(c.person.name);
  // Only a passed confirmation replaces `cond`; a check for saving or a refusal leaves the earlier
  // conditions in place.
  if (r.ok && !forSave) d.cond = c;
  if (!r.ok && r.focus == 3 && d.txtYeStart) d.txtYeStart->setFocus();
  // FocusOf can answer only a line edit, and gives null for 4, so the account combo box gets its
  // focus here.
  if (!r.ok && r.focus == 4 && d.cbokm) d.cbokm->setFocus();
  return r;
}

QLineEdit* FocusOf(const frmGrYeCond& d, int focus) {
  switch (focus) {
    case 1:
      return d.txtDept;
    case 2:
      return d.txtPerson;
    case 3:
      return d.txtYeStart;
    default:
      return nullptr;
  }
}

QList<CondItem> ItemsOf(const frmGrYeCond& d, LedgerEnv& env) {
  GrYe::YeSaved s;
  const GrYe::YeInput in = Input(d, env);
  if (d.cbokm) {
    const QString code = in.accountText.trimmed().section(QLatin1Char(' '), 0, 0);
    // An end account is saved for an exact match, any other as a pattern over its code: end
    // account 100201 gives "=" and "100201", while 1002 with accounts below it gives "like" and
    // "1002*".
    const bool leaf = env.GetKmAttr(code, 29).toBool();
    s.accountOp = leaf ? QStringLiteral("=") : QStringLiteral("like");
    s.account = leaf ? code : code + QLatin1Char('*');
  }
  // The checks before a save have resolved the boxes to codes.
  GrYe::YeCond c;
  // Run again only to fill `c`; the result is not looked at. For the by-account table no check
  // runs, so the department and person codes stay as a new YeCond has them.
  if (d.Table() == YeTable::Bm) GrYe::CheckBmForSave(env, in, c);
  if (d.Table() == YeTable::Gr) GrYe::CheckGrForSave(env, in, c);
  if (d.Table() == YeTable::Sl) GrYe::CheckSlForSave(env, in, c);
  s.dept = c.dept.code;
  s.person = c.person.code;
  s.include = d.chkInclude->isChecked();
  if (d.Table() != YeTable::Sl) {
    // Saved as an index from 0, which ShowSaved uses directly in the month list: month 3 is saved
    // as 2 and picks the third entry.
    s.month1 = env.MonthOfText(d.cboMonthStart->currentText()) - 1;
    s.month2 = env.MonthOfText(d.cboMonthEnd->currentText()) - 1;
    s.yeStart = d.txtYeStart->text();
    s.yeEnd = d.txtYeEnd->text();
    s.direction = d.optBoth->isChecked()
                      ? QStringLiteral("双")
                      : (d.optJie->isChecked() ? QStringLiteral("借") : QStringLiteral("贷"));
  }
  return GrYe::YeItems(d.Table(), s);
}

void ShowSaved(frmGrYeCond& d, LedgerEnv& env, const QList<CondItem>& items) {
  const GrYe::YeSaved s = GrYe::YeFromItems(d.Table(), items);
  // Takes off the star ItemsOf adds to an account that is not an end account, so "1002*" selects
  // 1002.
  if (d.cbokm)
    books::KeyedGeneralCond::SelectAccount(
        d.cbokm, s.account.endsWith(QLatin1Char('*')) ? s.account.chopped(1) : s.account);
  // Codes are saved but the boxes show names, so both are looked up again here.
  if (d.txtDept) d.txtDept->setText(env.FindBm(s.dept, 1));
  if (d.txtPerson) d.txtPerson->setText(env.FindGr(s.person, 1));
  if (d.Table() != YeTable::Sl) {
    // Kept as the month's index in the year's list (month - 1).
    d.cboMonthStart->setCurrentText(env.MonthComboItems().value(s.month1));
    d.cboMonthEnd->setCurrentText(env.MonthComboItems().value(s.month2));
    d.txtYeStart->setText(s.yeStart);
    d.txtYeEnd->setText(s.yeEnd);
    // An empty direction leaves the buttons as they are; any word other than 双 or 借 selects 贷.
    if (!s.direction.isEmpty())
      (s.direction == QStringLiteral("双") ? d.optBoth
                                           : (s.direction == QStringLiteral("借") ? d.optJie : d.optDai))
          ->setChecked(true);
  }
  d.chkInclude->setChecked(s.include);
}

}  // namespace

frmGrYeCond::frmGrYeCond(LedgerEnv& env, YeTable table, QWidget* parent)
    : KeyedGeneralCond(env, GrYe::BookOf(table).dialogCaption, GrYe::BookOf(table).condBook, parent),
      table_(table) {
  setObjectName(GrYe::BookOf(table).dialog);
  // The handlers read the box members when they run; at this point the boxes have not been made
  // yet.
  Describe({
      .check = [this](bool forSave) { return Checked(*this, env_, forSave); },
      .items = [this] { return ItemsOf(*this, env_); },
      .apply = [this](const QList<CondItem>& items) { ShowSaved(*this, env_, items); },
      .focus = [this](int focus) { return FocusOf(*this, focus); },
  });
  auto* g = new QGridLayout;
  int row = 0;
  if (table != YeTable::Gr) {
    cbokm = AddAccountRow(g, row++, table == YeTable::Sl ? QStringLiteral("cboKm") : QStringLiteral("cbokm"),
                          14, 24);
  }
  if (table != YeTable::Km) {
    txtDept = AddDeptBox(g, row++, QStringLiteral("部门"),
                         table == YeTable::Bm ? QStringLiteral("txtBM") : QStringLiteral("txtDept"));
  }
  if (table == YeTable::Gr || table == YeTable::Sl) {
    // The department box must exist by now, since it is passed here and the lambda reads it. Both
    // tables that reach this line have made it above.
    txtPerson = AddPersonBox(
        g, row++, txtDept,
        [this](EntRefDlg& ref) {
          ref.SetPara(2, txtPerson->text());
          ref.SetPara(3, true);
          // With a department typed the reference lists that department's persons; otherwise it is
          // opened for persons in general.
          if (!txtDept->text().trimmed().isEmpty()) {
            ref.SetPara(1, EntRefDlg::kPersonOfDept);
            ref.SetPara(4, env_.FindBm(txtDept->text().trimmed(), 0));
          } else {
            ref.SetPara(1, EntRefDlg::kPerson);
          }
        },
        false, &cmdPerson);
  }
  // The three-column dialog ends here, so its month, range and direction members stay null, and
  // code using them must test the table or the pointer first.
  if (table == YeTable::Sl) {
    cmdOK->setText(QStringLiteral("确认"));
    Finish(g);
    return;
  }
  AddMonths(g, row, cboMonthStart, cboMonthEnd);
  // Leaves room for the two rows of the month boxes, so the balance range lands below them.
  row += 2;
  // The end month of the login period, as the ledgers open.
  const int login = env_.LoginDate().Period;
  for (int i = 0; i < cboMonthEnd->count(); ++i)
    if (env_.MonthOfText(cboMonthEnd->itemText(i)) == login) cboMonthEnd->setCurrentIndex(i);
  txtYeStart = new QLineEdit(this);
  txtYeStart->setObjectName(QStringLiteral("txtYeStart"));
  txtYeEnd = new QLineEdit(this);
  txtYeEnd->setObjectName(QStringLiteral("txtYeEnd"));
  AddRangeRow(g, row++, QStringLiteral("余额"), txtYeStart, QStringLiteral("至"), txtYeEnd);
  QGroupBox* frame = books::RadioGroup(this, QStringLiteral("统计方向"), QStringLiteral("Frame2"),
                                       {{&optJie, QStringLiteral("借方余额"), QStringLiteral("optJie")},
                                        {&optDai, QStringLiteral("贷方余额"), QStringLiteral("optDai")},
                                        {&optBoth, QStringLiteral("双方余额"), QStringLiteral("optBoth")}},
                                       2, Qt::Horizontal);
  g->addWidget(frame, row++, 0, 1, 2);
  cmdOK->setText(QStringLiteral("确认"));
  Finish(g);
}

void frmGrYeCond::Show(const GrYe::YeCond& c) {
  if (cbokm) SelectAccount(cbokm, c.account);
  if (txtDept) txtDept->setText(c.dept.name);
  if (txtPerson) txtPerson->setText(c.person.name);
  chkInclude->setChecked(c.include);
  cond = c;
  if (table_ == YeTable::Sl) return;
  const QStringList months = env_.MonthComboItems();
  // Months count from 1 and the list from 0, so month 1 takes entry 0. A month outside the list
  // gives an empty text.
  cboMonthStart->setCurrentText(months.value(c.m1 - 1));
  cboMonthEnd->setCurrentText(months.value(c.m2 - 1));
  txtYeStart->setText(c.lowerText);
  txtYeEnd->setText(c.upperText);
  (c.direction == 0 ? optBoth : (c.direction == 2 ? optDai : optJie))->setChecked(true);
  cond = c;
}
