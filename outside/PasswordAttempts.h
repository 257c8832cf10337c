// The rule of the password prompt: the operator confirms his own password
// before a sensitive function; three wrong entries refuse the function.
// The check itself is the login object's (salted hash, exact compare): this
// class never sees the stored password.
#pragma once

#include <QString>
#include <functional>

class PasswordAttempts {
 public:
  // Answers whether the typed text is the current operator's password.
  using Verifier = std::function<bool(const QString& typed)>;

  enum class Result { Accepted, TryAgain, Refused };

  static constexpr int kMaxWrong = 3;

  // A missing verifier accepts nothing.
  explicit PasswordAttempts(Verifier verify);

  // One press of 确认. After Refused every later call is Refused too.
  Result Check(const QString& typed);
  int WrongCount() const { return wrong_; }

  // The message shown for a result ("" for Accepted).
  static QString Message(Result result);

 private:
  Verifier verify_;
  int wrong_ = 0;
};
