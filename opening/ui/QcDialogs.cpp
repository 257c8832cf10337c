// Dialogs of the opening balance window; see QcDialogs.h.
#include "opening/ui/QcDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "bookframe/ui/basXDllRefs.h"
#include "opening/QcClear.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ZwMainCommon.h"
#include "outside/ui/ZwMainUi.h"

namespace {

// An account box with its reference button (F2 too).
QWidget* AccountBox(QLineEdit*& box, QWidget* parent, const std::function<void()>& reference) {
  auto* w = new QWidget(parent);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  // Fills the caller's own pointer. The callback passed in was built before the box existed, which
  // works because it reads the pointer only when the button or F2 runs it.
  box = new QLineEdit(w);
  auto* button = new QPushButton(QStringLiteral("..."), w);
  button->setFixedWidth(28);
  row->addWidget(box, 1);
  row->addWidget(button);
  QObject::connect(button, &QPushButton::clicked, w, reference);
  auto* f2 = new QAction(box);
  f2->setShortcut(Qt::Key_F2);
  // Limits F2 to the box that has the focus. In a dialog with two such boxes a window-wide F2
  // would be ambiguous and neither action would trigger.
  f2->setShortcutContext(Qt::WidgetShortcut);
  box->addAction(f2);
  QObject::connect(f2, &QAction::triggered, w, reference);
  return w;
}

// The account reference on a box: a choice replaces its text.
void ReferOn(LedgerEnv& env, QLineEdit* box, QWidget* owner) {
  // The request and its answer travel through the one RefPara held by the environment, so it is
  // emptied first; a leftover IsReturn would otherwise pass for a choice.
  env.RefPara() = ViewPara{};
  env.RefPara().Viewpara1 = box->text().trimmed();
  basXDll::SetViewPara(env, ZwMain::gLoginSession.get(), owner);
  // Without a choice the typed text stays as it was.
  if (env.RefPara().IsReturn) box->setText(env.RefPara().Viewreturn1.trimmed());
  // Emptied again so that the next user of RefPara doesn't inherit this account or its answer.
  env.RefPara() = ViewPara{};
  box->setFocus();
}

}  // namespace

frmQcYePrn::frmQcYePrn(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("选择范围"));
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("起始科目"), AccountBox(txtStartKm, this, [this] { ReferOn(env_, txtStartKm, this); }));
  form->addRow(QStringLiteral("结束科目"), AccountBox(txtEndKm, this, [this] { ReferOn(env_, txtEndKm, this); }));
  // Keeps the default end grade at 1 or more, so it never starts below the default start grade.
  const int grades = std::max(1, env_.GradeCount());
  txtStartGrade = new QSpinBox(this);
  txtEndGrade = new QSpinBox(this);
  // The boxes take any number so that a grade above the scheme can be
  // lowered to it on 确认.
  for (QSpinBox* b : {txtStartGrade, txtEndGrade}) b->setRange(0, 99);
  txtStartGrade->setValue(1);
  txtEndGrade->setValue(grades);
  form->addRow(QStringLiteral("起始级次"), txtStartGrade);
  form->addRow(QStringLiteral("结束级次"), txtEndGrade);
  chkExist = new QCheckBox(QStringLiteral("只选择有期初数的科目"), this);
  form->addRow(chkExist);
  root->addLayout(form);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("确认"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  root->addWidget(buttons);
  // The accept button runs the checks instead of closing the dialog; only Confirm calls accept(),
  // so a refused entry leaves the window open with its values.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { Confirm(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Turns the text of a box into an account code. An empty box passes with an empty code; a refused
// one shows its message, takes the focus and gives false.
bool frmQcYePrn::checkAccount(QLineEdit* box, QString& code) {
  code.clear();
  if (box->text().trimmed().isEmpty()) return true;
  code = env_.FindKm(box->text().trimmed(), 0, false);
  QString refusal;
  // The order of the two tests matters: an empty result also trims to empty, so testing for blanks
  // first would hide the input error message.
  if (code.isEmpty())
    refusal = QStringLiteral("科目输入错误！");
  else if (code.trimmed().isEmpty())
    refusal = QStringLiteral("请选择一科目！");
  if (!refusal.isEmpty()) {
    ZwMain::MsgBox(QMessageBox::Information, refusal, ZwMain::kCaptionInfo, this);
    box->setFocus();
    return false;
  }
  // Shows the code that was found in place of what was typed.
  box->setText(code);
  return true;
}

bool frmQcYePrn::Confirm() {
  QString start, end;
  // The end account is looked up only once the start account has passed, so at most one message
  // appears per attempt.
  if (!checkAccount(txtStartKm, start) || !checkAccount(txtEndKm, end)) return false;
  const int grades = env_.GradeCount();
  for (QSpinBox* b : {txtStartGrade, txtEndGrade})
    if (b->value() > grades) b->setValue(grades);
  // Compared after the lowering above: with 4 grades, 7 to 5 becomes 4 to 4 and passes, while 3 to
  // 2 is refused.
  if (txtStartGrade->value() > txtEndGrade->value()) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("级次范围输入错误！"), ZwMain::kCaptionInfo, this);
    txtStartGrade->setFocus();
    return false;
  }
  // Set only when every check has passed, and before accept(), so it is ready when the dialog
  // closes.
  range = {start, end, txtStartGrade->value(), txtEndGrade->value(), chkExist->isChecked()};
  accept();
  return true;
}

frmClearQc::frmClearQc(LedgerEnv& env, const Qc::Layout& layout, QWidget* parent)
    : QDialog(parent), env_(env), layout_(layout) {
  setWindowTitle(QStringLiteral("期初余额清零"));
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("科目"), AccountBox(txtKm, this, [this] { ReferOn(env_, txtKm, this); }));
  root->addLayout(form);
  // Quotes are no part of an account text.
  connect(txtKm, &QLineEdit::textEdited, this, [this](const QString& t) {
    QString clean = t;
    clean.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
    // textEdited reports typing only, so this setText doesn't call the handler again. Unchanged
    // text is left alone because setText would move the cursor to the end.
    if (clean != t) txtKm->setText(clean);
  });
  auto* note = new QGroupBox(QStringLiteral("说明"), this);
  auto* noteLayout = new QVBoxLayout(note);
  auto* text = new QLabel(QStringLiteral("期初余额清零是当此科目的下级科目的期初数据互相抵消使本科目的期初余额为零时，"
                                         "清除此科目的所有下级科目的期初数据。此功能只能在没有已记账凭证时使用。"),
                          note);
  text->setWordWrap(true);
  noteLayout->addWidget(text);
  noteLayout->addWidget(new QLabel(QStringLiteral("注意：此操作不可恢复。"), note));
  root->addWidget(note);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
  root->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &frmClearQc::Confirm);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(420, 220);
}

// Works in two steps: ClearRefusal checks the text and fills in the code, then ClearOpenings
// deletes. The dialog stays open either way, so another account can follow.
void frmClearQc::Confirm() {
  QString code;
  const QString text = txtKm->text();
  QString refusal;
  try {
    refusal = Qc::ClearRefusal(env_, layout_, text, code);
  } catch (const DbError& e) {
    Log::Failure(glOpening, e);
    // A database error during the check becomes the refusal text, so it stops below like any other
    // refusal and nothing is deleted.
    refusal = e.Text();
  }
  // Done before the refusal is looked at, so a code that was found is shown even when clearing it
  // is refused.
  if (!code.isEmpty()) txtKm->setText(code);
  if (!refusal.isEmpty()) {
    ZwMain::MsgBox(QMessageBox::Information, refusal, ZwMain::kCaptionSystem, this);
    txtKm->setFocus();
    return;
  }
  try {
    Qc::ClearOpenings(env_, layout_, code);
  } catch (const Qc::Refusal& r) {
    ZwMain::MsgBox(QMessageBox::Information, r.Text(), ZwMain::kCaptionSystem, this);
    return;
  } catch (const DbError& e) {
    Log::Failure(glOpening, e);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("期初余额清零失败，没有删除任何数据：") + e.Text(),
                   ZwMain::kCaptionInfo, this);
    return;
  }
  cleared_ = true;
  ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("期初余额清零完毕！"), ZwMain::kCaptionInfo, this);
}
