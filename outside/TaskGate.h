// The task gate: every function asks the login object for its function id
// before it opens anything, and gives the id back when it ends. Window-free,
// so the refusal rules are tested without a message box.
#pragma once

#include <QString>
#include <functional>

class LoginSession;

namespace TaskGate {

// What the gate needs of the login object.
class Authority {
 public:
  virtual ~Authority() = default;
  // mode -1 take, 0 release; answers whether it was granted / released.
  virtual bool Request(const QString& id, int mode) = 0;
  virtual int ErrNumber() const = 0;
  virtual QString ErrDescription() const = 0;
  virtual void ClearError() = 0;
};

// The process's login object as authority.
class SessionAuthority : public Authority {
 public:
  explicit SessionAuthority(LoginSession& session) : session_(session) {}
  bool Request(const QString& id, int mode) override;
  int ErrNumber() const override;
  QString ErrDescription() const override;
  void ClearError() override;

 private:
  LoginSession& session_;
};

// The login object's answer to releasing a task it does not hold.
inline constexpr int kNotRegistered = 22;

// The refusal shown to the user: the login object's text, or, when that is
// blank, "[" + display name + "]功能暂时不能执行！".
QString RefusalText(const QString& description, const QString& functionName);

// Asks for (mode -1) or releases (mode 0) `id`. A release of a task the
// login object does not hold counts as done. A refused request (mode not 0)
// hands its text to `refuse`; a refused release says nothing. The login
// object's error is cleared after a refusal. functionName gives the display
// name of an id.
bool CheckTask(Authority& authority, const std::function<QString(const QString&)>& functionName,
               const std::function<void(const QString&)>& refuse, const QString& id, int mode);

}  // namespace TaskGate
