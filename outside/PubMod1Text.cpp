// Text services of module PubMod1; see PubMod1Text.h.
#include "outside/PubMod1Text.h"

#include "outside/LedgerEnv.h"

namespace PubMod1 {

void AddBackslash(QString& folder) {
  folder = folder.trimmed();
  if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\'))) folder += QLatin1Char('/');
}

QString PadText(const QString& text, int width) {
  // The width is in bytes, not in QString characters: "总账" measures 4, so a width of 6 adds two
  // blanks, where size() would have added four.
  const int w = LedgerEnv::TextWidth(text);
  if (w > width) return LedgerEnv::CutToWidth(text, width);
  if (w < width) return text + QString(width - w, QLatin1Char(' '));
  return text;
}

QString PadTextLeft(const QString& text, int width) {
  const int w = LedgerEnv::TextWidth(text);
  if (w > width) return LedgerEnv::CutToWidth(text, width);
  if (w < width) return QString(width - w, QLatin1Char(' ')) + text;
  return text;
}

void SplitByWidth(const QString& text, QString& first, QString& rest, int width, int offset) {
  // `first` is written before `text` is read again, so the two must not be the same string; `rest`
  // may be. With width 10 and offset 1 the rest starts at byte 11, with offset 2 at byte 12.
  first = LedgerEnv::LeftByWidth(text, width).trimmed();
  rest = LedgerEnv::MidByWidth(text, width + offset).trimmed();
}

QString FormatDate(const LedgerEnv& env, QString& dateText) {
  dateText = env.DateToStr(env.StrToDate(dateText));
  // The comparison is between texts, so both sides must come from the same DateToStr.
  if (dateText == env.DateToStr(LedgerEnv::NoDate())) return QString();
  return dateText;
}

QString FormatMoney18(Money amount) {
  const QString text = amount.Format(2, false);
  if (text.size() >= 18) return text;
  return QString(18 - text.size(), QLatin1Char(' ')) + text;
}

}  // namespace PubMod1
