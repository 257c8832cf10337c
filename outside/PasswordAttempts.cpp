// Counting of wrong password entries; see PasswordAttempts.h.
#include "outside/PasswordAttempts.h"

#include <utility>

PasswordAttempts::PasswordAttempts(Verifier verify) : verify_(std::move(verify)) {}

PasswordAttempts::Result PasswordAttempts::Check(const QString& typed) {
  if (wrong_ >= kMaxWrong) return Result::Refused;
  bool ok = false;
  try {
    ok = verify_ && verify_(typed);
  } catch (...) {
    // A check that cannot be made is never a match.
    ok = false;
  }
  if (ok) return Result::Accepted;
  ++wrong_;
  return wrong_ >= kMaxWrong ? Result::Refused : Result::TryAgain;
}

QString PasswordAttempts::Message(Result result) {
  switch (result) {
    case Result::TryAgain:
      return QStringLiteral("您的密码输错了,请重输。");
    case Result::Refused:
      return QStringLiteral("您的密码已错误三次,拒绝功能执行!");
    case Result::Accepted:
      break;
  }
  return QString();
}
