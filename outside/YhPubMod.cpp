// Keystroke rules of date and number boxes; see YhPubMod.h.
#include "outside/YhPubMod.h"

#include "outside/LedgerEnv.h"

namespace YhPubMod {
namespace {

bool IsControlKey(int key) { return key == kKeyBack || key == kKeyEnter || key == kKeyEsc; }
bool IsDigit(int key) { return key >= '0' && key <= '9'; }

}  // namespace

int ByteLen(const QString& text) { return LedgerEnv::TextWidth(text); }

int DateKeyPress(int key, const BoxState& box) {
  // Control keys are answered before the length test, so Backspace still works in a full box.
  if (IsControlKey(key)) return key;
  // Typing replaces the selection, so only unselected characters count: 10 characters with 4
  // selected keep 6, and a digit still passes.
  const int kept = box.text.size() - box.selectionLength;
  if (kept >= 10) return 0;
  if (IsDigit(key) || key == '-' || key == '.' || key == '/') return key;
  return 0;
}

int NumKeyPress(int key, const BoxState& box, int byteLimit, bool nonNegative) {
  if (IsControlKey(key)) return key;
  // The limit is in bytes: with a limit of 4, two characters above U+00FF already fill the box.
  if (box.selectionLength == 0 && ByteLen(box.text) >= byteLimit) return 0;
  if (IsDigit(key)) return key;
  if (key == '-' && !nonNegative && box.cursor == 0 && !box.text.contains(QLatin1Char('-'))) return key;
  return 0;
}

}  // namespace YhPubMod
