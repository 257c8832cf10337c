// Input box and supervisor password of posting; see jizInput.h.
#include "posting/ui/jizInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include "outside/ui/ZwMainUi.h"
#include "outside/ui/frmInpt.h"

namespace jiz {

// Shows a modal one-line box and builds the password question on it. ConfirmSupervisorPassword
// calls InputText in a loop and leaves the judging of each try to one PasswordAttempts object,
// until the password is accepted, refused or the box is cancelled.
QString InputText(QWidget* owner, const QString& prompt, const QString& caption, const QString& defaultText,
                  int maxLength, const QString& mask, bool* cancelled) {
  frmInpt box(owner);
  box.setWindowTitle(caption);
  box.Label1->setText(prompt);
  box.Text1->setText(defaultText);
  if (maxLength > 0) box.Text1->setMaxLength(maxLength);
  if (!mask.isEmpty()) box.Text1->setEchoMode(QLineEdit::Password);
  box.exec();
  if (box.Succeeded) return box.Text1->text().trimmed();
  // Only ever set to true, so the caller must start with false; without the flag a cancelled box
  // looks like an empty entry.
  if (cancelled) *cancelled = true;
  return {};
}

bool ConfirmSupervisorPassword(QWidget* owner, const PasswordAttempts::Verifier& verify) {
  PasswordAttempts attempts(verify);
  for (;;) {
    bool cancelled = false;
    const QString typed =
        InputText(owner, QStringLiteral("请输入主管口令："), QStringLiteral("输入"), {}, 10, QStringLiteral("*"), &cancelled);
    if (cancelled) return false;
    const PasswordAttempts::Result r = attempts.Check(typed);
    if (r == PasswordAttempts::Result::Accepted) return true;
    // Shown before the test for Refused, so the last wrong try gets the message too.
    ZwMain::MsgBox(QMessageBox::NoIcon, QStringLiteral("主管口令错误！"), ZwMain::kCaptionInfo, owner);
    if (r == PasswordAttempts::Result::Refused) return false;
  }
}

}  // namespace jiz
