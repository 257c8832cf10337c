// Module ZwMain, confirmation of the operator's own password before a
// sensitive function (three wrong entries refuse it).
#pragma once

#include "outside/PasswordAttempts.h"

class LoginSession;
class QWidget;

namespace ZwMain {

// Shows the password prompt modally over `owner`; true when the password was
// confirmed, false after three wrong entries, 取消 or the close box.
bool AskPassword(QWidget* owner, const PasswordAttempts::Verifier& verify);
// The same, checking the logged-in operator of `session` against the
// system database's salted hash (exact compare).
bool AskPassword(QWidget* owner, LoginSession& session);
// The verifier used by the overload above.
PasswordAttempts::Verifier SessionPasswordVerifier(LoginSession& session);

}  // namespace ZwMain
