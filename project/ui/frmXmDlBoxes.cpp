// The project multi-column ledger's shared boxes; see frmXmDlBoxes.h.
#include "project/ui/frmXmDlBoxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "bookframe/ui/RefButton.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/BmXmRefs.h"

// Builds four linked rows and keeps the lower three in step with the project class. Every class
// choice runs through SelectClass, which sets `itemClass` and calls FillAccounts; that refills the
// accounts, empties the project and department boxes and decides which of them are open. Callers
// therefore select the class first, then the account, then set the two texts. Check reads the
// boxes and writes found names back. Database errors while filling are only logged, whereas in
// Check they become a refusal.
frmXmDlBoxes::frmXmDlBoxes(LedgerEnv& env, QWidget* owner, QGridLayout* grid, int row)
    : QObject(owner), env_(env), owner_(owner) {
  cboClass = new QComboBox(owner);
  cboClass->setObjectName(QStringLiteral("cboClass"));
  cbokm = new QComboBox(owner);
  cbokm->setObjectName(QStringLiteral("cbokm"));
  cbokm->setMinimumContentsLength(24);
  txtItem = new QLineEdit(owner);
  txtItem->setObjectName(QStringLiteral("txtItem"));
  txtDept = new QLineEdit(owner);
  txtDept->setObjectName(QStringLiteral("txtDept"));
  cmdItem = RefButton(txtItem, QStringLiteral("cmdItem"));
  cmdDept = RefButton(txtDept, QStringLiteral("cmdDept"));
  connect(cmdItem, &QToolButton::clicked, this, [this] {
    // RefPara is shared through the environment and carries both the request and the answer. It is
    // reset before use so that no old IsReturn is taken for a choice, and again afterwards so that
    // the next user does not find these values.
    env_.RefPara() = ViewPara{};
    env_.RefPara().Viewpara1 = itemClass;
    env_.RefPara().Viewpara2 = txtItem->text();
    mdlBmXm::RefXm(env_, nullptr, owner_);
    if (env_.RefPara().IsReturn) txtItem->setText(env_.RefPara().Viewreturn2);
    env_.RefPara() = ViewPara{};
    txtItem->setFocus();
  });
  connect(cmdDept, &QToolButton::clicked, this, [this] {
    QString code = txtDept->text().trimmed();
    QVariant chosen;
    mdlBmXm::RefBm(env_, code, chosen, owner_);
    // An empty answer leaves the department as typed.
    if (!chosen.toString().isEmpty()) txtDept->setText(chosen.toString());
    txtDept->setFocus();
  });
  // `row` is captured by reference and advances with each call: starting at 0 the boxes take rows
  // 0 to 3, and the caller's next free row is 4.
  const auto add = [&](const char* label, QWidget* box, QToolButton* ref) {
    grid->addWidget(new QLabel(QString::fromUtf8(label), owner), row, 0);
    auto* line = new QHBoxLayout;
    line->addWidget(box);
    if (ref) line->addWidget(ref);
    grid->addLayout(line, row++, 1);
  };
  add("项目大类", cboClass, nullptr);
  add("科目", cbokm, nullptr);
  add("项目", txtItem, cmdItem);
  add("部门", txtDept, cmdDept);
  try {
    cboClass->addItems(env_.XmClassComboItems());
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
  // `activated` fires on the user's choice only, so the setCurrentIndex in SelectClass does not
  // come back here.
  connect(cboClass, &QComboBox::activated, this, [this] {
    XmClassInfo info;
    SelectClass(env_.GetXmClassByName(cboClass->currentText(), info) ? info.ClassCode : QString());
  });
  if (HasClasses()) {
    XmClassInfo info;
    env_.GetXmClassByName(cboClass->itemText(0), info);
    SelectClass(info.ClassCode);
  }
}

QToolButton* frmXmDlBoxes::RefButton(QLineEdit* box, const QString& name) {
  return mdlBmXm::RefButton(box, name, owner_);
}

bool frmXmDlBoxes::HasClasses() const { return cboClass->count() > 0; }

void frmXmDlBoxes::SelectClass(const QString& code) {
  XmClassInfo info;
  int at = 0;
  // findText answers -1 for a name that is not listed; the maximum turns that into the first
  // entry.
  if (env_.GetXmClass(code, info)) at = std::max(0, cboClass->findText(info.ClassName));
  if (!HasClasses()) return;
  cboClass->setCurrentIndex(at);
  // Cleared before the lookup, so that a failed one leaves no class rather than the previous one.
  itemClass.clear();
  if (env_.GetXmClassByName(cboClass->currentText(), info)) itemClass = info.ClassCode;
  FillAccounts();
}

// Starts from empty boxes and a closed department. If reading the accounts fails, the list stays
// empty and everything below the class is disabled; if only the department question fails, the
// account and project stay usable and just the department is closed.
void frmXmDlBoxes::FillAccounts() {
  cbokm->clear();
  txtItem->clear();
  txtDept->clear();
  bool deptOpen = false;
  try {
    cbokm->addItems(XmDl::ParentAccounts(env_, itemClass));
    QStringList parents;
    for (int i = 0; i < cbokm->count(); ++i) parents << cbokm->itemText(i);
    deptOpen = XmDl::DeptOpen(env_, itemClass, parents);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
  const bool any = cbokm->count() > 0;
  if (any) cbokm->setCurrentIndex(0);
  for (QWidget* w : {static_cast<QWidget*>(cbokm), static_cast<QWidget*>(txtItem), static_cast<QWidget*>(cmdItem)})
    w->setEnabled(any);
  txtDept->setEnabled(any && deptOpen);
  cmdDept->setEnabled(any && deptOpen);
}

// Compares the part of each entry before its first space, after dropping one trailing star from
// `code`: "5001*" finds an entry that begins with "5001 ". The index moves before each comparison,
// which is why a code not found ends on the last entry.
void frmXmDlBoxes::SelectAccount(const QString& code) {
  QString c = code.trimmed();
  if (c.endsWith(QLatin1Char('*'))) c.chop(1);
  for (int i = 0; i < cbokm->count(); ++i) {
    cbokm->setCurrentIndex(i);
    if (cbokm->itemText(i).section(QLatin1Char(' '), 0, 0) == c) return;
  }
}

DeptGeneral::CondCheck frmXmDlBoxes::Check(bool include, XmDl::CheckFor what, XmDl::DlCond& out) {
  DeptGeneral::CondCheck r;
  try {
    // A disabled box counts as empty, whatever text it still holds.
    r = XmDl::Check(env_, itemClass, cbokm->isEnabled() ? cbokm->currentText() : QString(), txtItem->text(),
                    txtDept->isEnabled() ? txtDept->text() : QString(), include, what, out);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    r.ok = false;
    r.message = e.Text();
  }
  if (!out.item.name.isEmpty()) txtItem->setText(out.item.name);
  if (!out.dept.name.isEmpty()) txtDept->setText(out.dept.name);
  if (!r.ok) {
    // Focus 1 is the department and 2 the project; any other value goes to the class.
    QWidget* focus = r.focus == 1 ? static_cast<QWidget*>(txtDept)
                     : r.focus == 2 ? static_cast<QWidget*>(txtItem)
                                    : static_cast<QWidget*>(cboClass);
    focus->setFocus();
  }
  return r;
}

void frmXmDlBoxes::Show(const XmDl::DlCond& c) {
  // The same class is not selected again, which spares refilling the account list.
  if (c.itemClass != itemClass) SelectClass(c.itemClass);
  SelectAccount(c.account);
  txtItem->setText(c.item.name);
  txtDept->setText(txtDept->isEnabled() ? c.dept.name : QString());
}
