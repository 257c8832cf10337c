// Module YhPubMod, keystroke rules of date and number boxes and the byte
// length of a text. The rules are pure so that they can be tested without a
// window; outside/ui/YhPubModUi.h applies them to edit boxes.
#pragma once

#include <QString>

namespace YhPubMod {

// Key codes of the control keys that always pass.
inline constexpr int kKeyBack = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEsc = 27;

// Length of the text in bytes: a character above U+00FF counts 2.
int ByteLen(const QString& text);

// What an edit box looks like when a key arrives.
struct BoxState {
  QString text;
  int selectionLength = 0;  // characters selected
  int cursor = 0;           // caret position, 0 = before the first character
};

// Date boxes: while the text without its selection is shorter than 10
// characters, digits, "-", ".", "/", Backspace, Enter and Esc pass; at 10
// only Backspace, Enter and Esc. Answers the key or 0 when it is dropped.
int DateKeyPress(int key, const BoxState& box);

// Voucher-number boxes limited to `byteLimit` bytes: digits and the control
// keys pass (other than control keys nothing passes once the limit is
// reached with nothing selected); "-" only when negatives are allowed, at
// the start and when the box holds none. Answers the key or 0.
int NumKeyPress(int key, const BoxState& box, int byteLimit, bool nonNegative = true);

}  // namespace YhPubMod
