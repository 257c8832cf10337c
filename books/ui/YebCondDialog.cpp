// The balance table's condition window; see YebCondDialog.h.
#include "books/ui/YebCondDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "books/ui/ZzCondWidgets.h"
#include "books/ui/ZzSavedConds.h"
#include "books/ui/YebWindow.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"


// Builds the controls from the account set: its number of grades, its account classes and its
// currencies. The saved conditions and the confirm buttons reach back through callbacks, so they
// work on what the controls hold when used, not on their state at construction.
YebCondDialog::YebCondDialog(LedgerEnv& env, YebWindow* window, QWidget* parent)
    : QDialog(parent), env_(env), window_(window) {
  setWindowTitle(QStringLiteral("发生额及余额查询条件 "));
  setObjectName(QStringLiteral("YeCond"));
  auto* grid = new QGridLayout(this);
  int row = 0;

  AddMonthRow(this, env, grid, row, QStringLiteral("月份"), cboMonthStart, cboMonthEnd);
  const ZzRangeControls range = AddRangeRows(this, env, grid, row, env.GradeCount());
  // The range rows are created by the shared helper; the members only point at its widgets, so
  // that Read and Write can treat them like the dialog's own.
  txtKmStart = range.kmStart, txtKmEnd = range.kmEnd;
  gradeStart = range.gradeStart, gradeEnd = range.gradeEnd, chkAllEnd = range.allEnd;

  txtYeStart = new QLineEdit(this);
  txtYeEnd = new QLineEdit(this);
  grid->addWidget(new QLabel(QStringLiteral("余额"), this), row, 0);
  grid->addWidget(txtYeStart, row, 1);
  grid->addWidget(txtYeEnd, row++, 2);

  cboKmStyle = new QComboBox(this);
  cboKmStyle->addItem(QString());
  for (int i = 0; i < env.KmClassCount(); ++i) cboKmStyle->addItem(env.KmClasses().Name(i));
  grid->addWidget(new QLabel(QStringLiteral("科目类型"), this), row, 0);
  grid->addWidget(cboKmStyle, row++, 1, 1, 2);

  cboWbName = new QComboBox(this);
  cboWbName->addItem(QString());
  // Without the currency table the dialog still works: the failure is logged and the list keeps
  // its blank entry.
  try {
    auto rs = env.Conn().OpenRecordset(
        QStringLiteral("SELECT cexch_name, cexch_code FROM foreigncurrency ORDER BY cexch_name"));
    // The whole text, name and code together, is what Read hands on as the currency. A stored
    // condition therefore finds its entry again only while both parts are unchanged.
    for (; !rs->Eof(); rs->MoveNext())
      cboWbName->addItem(rs->Text(QStringLiteral("cexch_name")) + QLatin1Char(' ') +
                         rs->Text(QStringLiteral("cexch_code")));
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
  grid->addWidget(new QLabel(QStringLiteral("外币名称"), this), row, 0);
  grid->addWidget(cboWbName, row++, 1, 1, 2);

  chkInclude = new QCheckBox(QStringLiteral("包含未记账凭证"), this);
  grid->addWidget(chkInclude, row++, 1, 1, 2);
  // The saved conditions know nothing of the controls: Items gives them the present entries as a
  // list, and ApplyItems puts a chosen list back.
  saved = new ZzSavedConds(
      env, QStringLiteral("ZYE"), [this] { return Items(); }, [this](const QList<CondItem>& i) { ApplyItems(i); }, this);
  saved->SetReporter(&window->Reporter());
  // By now row counts the rows used so far, so the panel spans all of them in the fourth column.
  grid->addWidget(saved, 0, 3, row, 1);

  AddConfirmButtons(this, grid, row, [this] { return Confirm(); });
}

QList<CondItem> YebCondDialog::Items() const { return YebItems(Read()); }

// Starts from the present entries, so a condition that YebFromItems does not set keeps the value
// on screen.
void YebCondDialog::ApplyItems(const QList<CondItem>& items) {
  YebConditions c = Read();
  YebFromItems(items, c);
  // The end-accounts box first: its handling rewrites the grades.
  chkAllEnd->setChecked(c.allEnd);
  // An empty or unlisted text selects entry 0, the blank one. setCurrentText would leave a plain
  // combo box on its former choice when the text is not in the list.
  auto pick = [](QComboBox* box, const QString& text) {
    const int at = text.isEmpty() ? -1 : box->findText(text);
    box->setCurrentIndex(at < 0 ? 0 : at);
  };
  cboMonthStart->setCurrentText(c.monthStart);
  cboMonthEnd->setCurrentText(c.monthEnd);
  txtKmStart->setText(c.kmStart);
  txtKmEnd->setText(c.kmEnd);
  // Conditions for end accounts only carry empty grades, which toInt would turn into 0; the spin
  // boxes then keep their values.
  if (!c.gradeStart.isEmpty()) gradeStart->setValue(c.gradeStart.toInt());
  if (!c.gradeEnd.isEmpty()) gradeEnd->setValue(c.gradeEnd.toInt());
  txtYeStart->setText(c.yeStart);
  txtYeEnd->setText(c.yeEnd);
  pick(cboKmStyle, c.kmClass);
  pick(cboWbName, c.currency);
  chkInclude->setChecked(c.include);
}

YebConditions YebCondDialog::Read() const {
  YebConditions c;
  c.monthStart = cboMonthStart->currentText();
  c.monthEnd = cboMonthEnd->currentText();
  c.kmStart = txtKmStart->text();
  c.kmEnd = txtKmEnd->text();
  c.allEnd = chkAllEnd->isChecked();
  // With the end-accounts box ticked the grades are empty, whatever the spin boxes show: 1 and 3
  // give "1" and "3" unticked, two empty strings ticked.
  c.gradeStart = c.allEnd ? QString() : QString::number(gradeStart->value());
  c.gradeEnd = c.allEnd ? QString() : QString::number(gradeEnd->value());
  c.yeStart = txtYeStart->text();
  c.yeEnd = txtYeEnd->text();
  c.kmClass = cboKmStyle->currentText();
  c.currency = cboWbName->currentText();
  c.include = chkInclude->isChecked();
  return c;
}

// Puts complete conditions into the controls without checking or running them. As in ApplyItems,
// the end-accounts box is set before the grades, which are skipped when it is ticked because they
// are empty then.
void YebCondDialog::Write(const YebConditions& c) {
  cboMonthStart->setCurrentText(c.monthStart);
  cboMonthEnd->setCurrentText(c.monthEnd);
  txtKmStart->setText(c.kmStart);
  txtKmEnd->setText(c.kmEnd);
  chkAllEnd->setChecked(c.allEnd);
  if (!c.allEnd) {
    gradeStart->setValue(c.gradeStart.toInt());
    gradeEnd->setValue(c.gradeEnd.toInt());
  }
  txtYeStart->setText(c.yeStart);
  txtYeEnd->setText(c.yeEnd);
  cboKmStyle->setCurrentText(c.kmClass);
  cboWbName->setCurrentText(c.currency);
  chkInclude->setChecked(c.include);
}

// The check takes the conditions by name and may change them, and the same object then goes to the
// window, so the run uses the checked values rather than a second reading of the controls.
bool YebCondDialog::Confirm() {
  YebConditions c = Read();
  const YebConditions::Field bad = CheckYebConditions(env_, c, window_->Reporter());
  // The account boxes take the codes back before the result is looked at, so they show them after
  // a refusal too. Only a refused account moves the focus here.
  txtKmStart->setText(c.kmStart);
  txtKmEnd->setText(c.kmEnd);
  if (bad == YebConditions::Field::KmStart) txtKmStart->setFocus();
  if (bad == YebConditions::Field::KmEnd) txtKmEnd->setFocus();
  if (bad != YebConditions::Field::None) return false;
  // Reached only when the check passed. The dialog is hidden first, so it is off the screen while
  // the window runs.
  hide();
  window_->Run(c);
  return true;
}
