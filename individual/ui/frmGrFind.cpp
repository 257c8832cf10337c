// The individual books' find dialogs; see frmGrFind.h.
#include "individual/ui/frmGrFind.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "books/ui/BookDialogs.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/ZwMainUi.h"

namespace individual {

// Builds one of three find dialogs from the mode and leaves the codes to be sought in dept_,
// person_ or account_. Pick fills a box from the reference dialog, and Confirm turns the box texts
// into codes through the ledger environment. txtBm exists only in the DeptAndPerson mode, so the
// methods test it for null before using it as the department's box.
frmGrFind::frmGrFind(LedgerEnv& env, Mode mode, QWidget* parent) : QDialog(parent), env_(env), mode_(mode) {
  setObjectName(mode == Mode::DeptAndPerson ? QStringLiteral("frmGrKmFind")
                : mode == Mode::PersonOnly  ? QStringLiteral("frmGrBmFind")
                                            : QStringLiteral("frmFindKmcode"));
  setWindowTitle(QStringLiteral("查找"));
  auto* form = new QFormLayout;
  auto box = [this, form](const QString& name, const QString& caption, bool person) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    auto* ref = new QPushButton(QStringLiteral("..."), this);
    ref->setObjectName(person ? QStringLiteral("cmdNameNext") : QStringLiteral("cmdBmNext"));
    // Without a focus of its own the button stays out of the Tab order, and a click on it leaves
    // the cursor in the edit.
    ref->setFocusPolicy(Qt::NoFocus);
    ref->setMaximumWidth(28);
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(ref);
    form->addRow(caption, row);
    connect(ref, &QPushButton::clicked, this, [this, person] { Pick(person); });
    // WidgetShortcut limits F2 to the edit that has the focus. With a wider context the two boxes'
    // shortcuts would be ambiguous and neither would simply fire.
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), edit, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f2, &QShortcut::activated, this, [this, person] { Pick(person); });
    return edit;
  };
  if (mode == Mode::DeptAndPerson) {
    txtBm = box(QStringLiteral("txtBm"), QStringLiteral("部门"), false);
    txtName = box(QStringLiteral("txtName"), QStringLiteral("个人"), true);
  } else if (mode == Mode::PersonOnly) {
    txtName = box(QStringLiteral("txtName"), QStringLiteral("个人："), true);
  } else {
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtKm"));
    form->addRow(QStringLiteral("科目"), txtName);
  }
  books::AddConfirmButtons(this, form, [this] { return Confirm(); });
}

void frmGrFind::Pick(bool person) {
  // A call with person false needs txtBm; the button and shortcut that make it are created only
  // together with that box. The Account mode connects nothing to Pick.
  QLineEdit* edit = person ? txtName : txtBm;
  EntRefDlg ref;
  ref.SetPara(0, &env_.Conn());
  ref.SetPara(1, person ? EntRefDlg::kPerson : EntRefDlg::kDepartment);
  ref.SetPara(2, edit->text().trimmed());
  if (ref.Show(this)) {
    edit->setText(ref.GetReturn(2));
    // The person's department comes along, so that both are sought.
    if (person && txtBm) txtBm->setText(ref.GetReturn(3));
  }
  edit->setFocus();
}

bool frmGrFind::Confirm() {
  // Without txtBm the department counts as empty, so txtName alone decides whether anything was
  // given. In the Account mode the variable person holds the account text, as txtName serves both.
  const QString dept = txtBm ? txtBm->text().trimmed() : QString();
  const QString person = txtName->text().trimmed();
  if (dept.isEmpty() && person.isEmpty()) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("查询条件不能为空！"), ZwMain::kCaptionInfo,
                   this);
    (txtBm ? txtBm : txtName)->setFocus();
    return false;
  }
  if (mode_ == Mode::Account) {
    account_ = env_.FindKm(person, 2, false);
    if (account_.isEmpty()) {
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("请输入合法的科目！"), ZwMain::kCaptionInfo,
                     this);
      txtName->setFocus();
      return false;
    }
    return true;
  }
  // A text the archive does not know is sought as typed.
  if (!person.isEmpty()) {
    person_ = env_.FindGr(person, 0);
    if (person_.isEmpty()) person_ = person;
  }
  if (!dept.isEmpty()) {
    dept_ = env_.FindBm(dept, 0);
    if (dept_.isEmpty()) dept_ = dept;
  }
  return true;
}

}  // namespace individual
