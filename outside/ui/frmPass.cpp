// The password prompt; see frmPass.h.
#include "outside/ui/frmPass.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"

// Asks for a password and leaves the outcome in IsPass. Each press of 确认 passes the typed text to
// attempts_, which wraps the caller's verifier and answers whether to accept, ask again or refuse.
// attempts_ belongs to the window, so its state spans the entries of one prompt and a new prompt
// starts with a new one.
frmPass::frmPass(PasswordAttempts::Verifier verify, QWidget* parent)
    : QDialog(parent), attempts_(std::move(verify)) {
  setObjectName(QStringLiteral("frmPass"));
  setWindowTitle(QStringLiteral("口令确认"));
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(QStringLiteral("请您输入您的口令："), this);
  layout->addWidget(Label1);
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setEchoMode(QLineEdit::Password);
  layout->addWidget(Text1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  Command1 = new QPushButton(QStringLiteral("确认"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setDefault(true);
  Command2 = new QPushButton(QStringLiteral("取消"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  layout->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, &frmPass::confirm);
  connect(Command2, &QPushButton::clicked, this, [this] {
    IsPass = false;
    reject();
  });
  PubMod1::SetFormIcon(this);
}

void frmPass::confirm() {
  const PasswordAttempts::Result result = attempts_.Check(Text1->text());
  switch (result) {
    case PasswordAttempts::Result::Accepted:
      IsPass = true;
      // IsPass is set before the dialog closes, since the caller reads it as soon as exec returns.
      accept();
      return;
    case PasswordAttempts::Result::TryAgain:
      ZwMain::MsgBox(QMessageBox::Information, PasswordAttempts::Message(result), ZwMain::kCaptionInfo, this);
      // The window stays open with the wrong entry selected, so that typing replaces it.
      Text1->selectAll();
      Text1->setFocus();
      return;
    case PasswordAttempts::Result::Refused:
      // The message comes before reject, while the prompt is still up to own the box.
      ZwMain::MsgBox(QMessageBox::Critical, PasswordAttempts::Message(result), ZwMain::kCaptionInfo, this);
      IsPass = false;
      reject();
      return;
  }
}
