// Error numbers of the login object and their texts, shared by the login
// object (its ErrDescription) and the shell's message services.
#pragma once

#include <QString>

namespace LoginErrors {

// Numbers the login object sets.
enum Number : int {
  kMissingParameter = 1,
  kAccountSetExclusive = 3,
  kYearExclusive = 4,
  kCannotOpenSystemDb = 6,
  kCannotOpenYearDb = 16,
  kInvalidAccountOrYear = 18,
  kNoSubsystemRight = 20,
  kExclusiveTaskRunning = 21,
  kNoSuchTask = 22,
  kEmptyTaskId = 23,
  // Our own: the operator lacks the right of one function. Its text names
  // the function, so it comes from NoFunctionRightText, not from Text().
  kNoFunctionRight = 24,
  kCancelled = 100,
  kNoAccountSetOrYear = 101,
  kWrongPassword = 103,
  kSubsystemMismatch = 105,
};

// The text of error number n ("不明错误(n)。" for a number without one).
QString Text(int n);

// Refusal of a function the operator holds no right to; `name` is the
// function's display name.
QString NoFunctionRightText(const QString& name);

}  // namespace LoginErrors
