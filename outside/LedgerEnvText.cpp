// Byte widths of texts as fixed-width printing counts them: a character
// above U+00FF takes two bytes. Cutting never splits such a character.

#include "outside/LedgerEnv.h"

namespace {

int CharWidth(char32_t cp) { return cp > 0xFF ? 2 : 1; }

// Calls f(first QChar index, QChar count, byte start 0-based, width)
// for every character; stops when f answers false.
template <typename F>
void ForEachChar(const QString& text, F f) {
  int byte = 0;
  qsizetype i = 0;
  while (i < text.size()) {
    char32_t cp = text[i].unicode();
    qsizetype len = 1;
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
      len = 2;
    }
    const int w = CharWidth(cp);
    if (!f(i, len, byte, w)) return;
    byte += w;
    i += len;
  }
}

}  // namespace

int LedgerEnv::TextWidth(const QString& text) {
  int total = 0;
  ForEachChar(text, [&](qsizetype, qsizetype, int, int w) {
    total += w;
    return true;
  });
  return total;
}

QString LedgerEnv::LeftByWidth(const QString& text, int width) {
  qsizetype end = 0;
  ForEachChar(text, [&](qsizetype i, qsizetype len, int byte, int w) {
    if (byte + w > width) return false;
    end = i + len;
    return true;
  });
  return text.left(end);
}

QString LedgerEnv::MidByWidth(const QString& text, int pos, int width) {
  const int from = pos < 1 ? 0 : pos - 1;  // 0-based byte position
  qsizetype start = text.size();
  ForEachChar(text, [&](qsizetype i, qsizetype, int byte, int) {
    if (byte < from) return true;  // before pos, or a character split by it
    start = i;
    return false;
  });
  const QString rest = text.mid(start);
  return width < 0 ? rest : LeftByWidth(rest, width);
}

QString LedgerEnv::CutToWidth(const QString& text, int width) {
  if (width <= 0) return {};
  if (TextWidth(text) <= width) return text;
  QString head = LeftByWidth(text, width);
  // A double-width character cut in half leaves one byte: fill it.
  if (TextWidth(head) < width) head += QLatin1Char(' ');
  return head;
}
