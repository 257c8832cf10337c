// Shows the login window modally; see LoginDialogPrompt.h.
#include "outside/ui/LoginDialogPrompt.h"

#include "outside/ui/LoginDialog.h"

bool LoginDialogPrompt::Ask(const LoginChoices& choices, LoginAnswer& answer) {
  LoginDialog dialog(choices, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  answer = dialog.TakeAnswer();
  return true;
}
