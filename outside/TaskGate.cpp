// The task gate over the login object.
#include "outside/TaskGate.h"

#include "outside/LoginSession.h"

namespace TaskGate {

// Adapts the login object to the Authority interface and turns its refusals into a yes or no and a
// text for the user.
bool SessionAuthority::Request(const QString& id, int mode) {
  bool result = false;
  session_.TaskRequest(id, mode, 0, result);
  return result;
}
int SessionAuthority::ErrNumber() const { return session_.ErrNumber(); }
QString SessionAuthority::ErrDescription() const { return session_.ErrDescription(); }
void SessionAuthority::ClearError() { session_.ClearError(); }

QString RefusalText(const QString& description, const QString& functionName) {
  if (!description.trimmed().isEmpty()) return description;
  return QStringLiteral("[") + functionName + QStringLiteral("]功能暂时不能执行！");
}

bool CheckTask(Authority& authority, const std::function<QString(const QString&)>& functionName,
               const std::function<void(const QString&)>& refuse, const QString& id, int mode) {
  if (authority.Request(id, mode)) return true;
  bool result = false;
  if (authority.ErrNumber() == kNotRegistered) {
    result = true;
  } else if (mode != 0 && refuse) {
    // Without a functionName the id itself is shown: a blank description for id "X1" gives
    // "[X1]功能暂时不能执行！".
    refuse(RefusalText(authority.ErrDescription(), functionName ? functionName(id) : id));
  }
  // Clearing comes last because the number and the text are read from the same error; a granted
  // request returns before this.
  authority.ClearError();
  return result;
}

}  // namespace TaskGate
