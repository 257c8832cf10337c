// The outcome of an auxiliary general-ledger condition dialog's 确定 (or of
// one of its saved-condition buttons): passed, or refused with the message
// said under 提示信息 and the box that takes the focus.
#pragma once

#include <QString>

namespace books {

struct CondCheck {
  bool ok = true;
  QString message;     // said under 提示信息 when !ok
  bool plain = false;  // a message box without an icon
  int focus = 0;       // the box that takes the focus: 1 the (first) department, 2 the second
};

// A refusal of a condition check (any outcome type with `ok`, `message` and
// `focus`): `message` said, the box `focus` taking the focus.
template <class Check, class Focus>
Check Refused(const QString& message, Focus focus) {
  Check c;
  c.ok = false;
  c.message = message;
  c.focus = focus;
  return c;
}

}  // namespace books
