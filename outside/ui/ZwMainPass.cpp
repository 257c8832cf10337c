// Password confirmation of module ZwMain; see ZwMainPass.h.
#include "outside/ui/ZwMainPass.h"

#include "outside/LoginSession.h"
#include "outside/SysDb.h"
#include "outside/ui/frmPass.h"

namespace ZwMain {

// IsPass starts false and is set only by an accepted entry, so every other way out of the modal
// prompt answers false.
bool AskPassword(QWidget* owner, const PasswordAttempts::Verifier& verify) {
  frmPass dlg(verify, owner);
  dlg.exec();
  return dlg.IsPass;
}

// The verifier holds `session` by reference, so the session must outlive it.
PasswordAttempts::Verifier SessionPasswordVerifier(LoginSession& session) {
  return [&session](const QString& typed) {
    // Without a login or a user id the answer is false before the database is asked.
    if (!session.IsLoggedIn() || session.UserId().isEmpty()) return false;
    return SysDb::CheckPassword(session.SysConnection(), session.UserId(), typed);
  };
}

bool AskPassword(QWidget* owner, LoginSession& session) {
  return AskPassword(owner, SessionPasswordVerifier(session));
}

}  // namespace ZwMain
