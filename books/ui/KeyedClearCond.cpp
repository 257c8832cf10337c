// The clearing and dunning condition dialogs' frame; see KeyedClearCond.h.
#include "books/ui/KeyedClearCond.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"

namespace books {

// Sets up the dialog's title, object name and icon, and gives derived dialogs their button row and
// refusal. Confirm goes through accept, which asks the derived Check; when Check answers with
// refuse's false, the dialog stays open.
KeyedClearCond::KeyedClearCond(LedgerEnv& env, const QString& title, const QString& objectName,
                               QWidget* parent)
    : QDialog(parent), env_(env) {
  setWindowTitle(title);
  setObjectName(objectName);
  PubMod1::SetFormIcon(this);
}

// accounts_ is null until a derived dialog sets it, which counts as having no accounts.
bool KeyedClearCond::HasAccounts() const { return accounts_ && accounts_->count() > 0; }

void KeyedClearCond::accept() {
  if (Check()) QDialog::accept();
}

QHBoxLayout* KeyedClearCond::buttonRow(const QString& okCaption, const char* okName, const char* cancelName,
                                       bool enabled, QPushButton** ok) {
  // The row is made without a parent, so the caller has to add it to a layout; the buttons belong
  // to the dialog.
  auto* row = new QHBoxLayout;
  auto* confirm = new QPushButton(okCaption, this);
  confirm->setObjectName(QString::fromLatin1(okName));
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  cancel->setObjectName(QString::fromLatin1(cancelName));
  row->addStretch();
  row->addWidget(confirm);
  row->addWidget(cancel);
  confirm->setDefault(true);
  confirm->setEnabled(enabled);
  connect(confirm, &QPushButton::clicked, this, &KeyedClearCond::accept);
  connect(cancel, &QPushButton::clicked, this, &KeyedClearCond::reject);
  if (ok) *ok = confirm;
  return row;
}

bool KeyedClearCond::refuse(QWidget* box, const QString& text, QMessageBox::Icon icon, bool select) {
  ZwMain::MsgBox(icon, text, ZwMain::kCaptionInfo, this);
  box->setFocus();
  // A box that is not a line edit, such as a combo, only gets the focus, whatever select says.
  if (auto* edit = qobject_cast<QLineEdit*>(box); edit && select) edit->selectAll();
  return false;
}

}  // namespace books
