// Module PubMod1, text services: folder texts, fixed-width texts measured in
// bytes (a double-byte character counts two), dates and amounts of fixed
// width for header and print texts.
#pragma once

#include <QString>

#include "outside/Money.h"

class LedgerEnv;

namespace PubMod1 {

// Trims the folder text and ends it with a separator: "/" is appended unless
// it already ends in "/" or "\"; an empty text becomes "/".
void AddBackslash(QString& folder);

// The text cut to `width` bytes when wider, else padded with blanks after it
// (PadText) or before it (PadTextLeft) to exactly `width` bytes.
QString PadText(const QString& text, int width);
QString PadTextLeft(const QString& text, int width);

// Splits `text` at a byte width: `first` is the leading part that fits
// `width` bytes, `rest` the text from byte position width + offset on (1 =
// right after it); both trimmed.
void SplitByWidth(const QString& text, QString& first, QString& rest, int width, int offset = 1);

// A date text in any accepted form turned into the ledger's date text; the
// argument receives it too. No date gives "" (the argument keeps the
// ledger's no-date text).
QString FormatDate(const LedgerEnv& env, QString& dateText);

// The amount as "0.00" (no separators, "-" for negatives) right-aligned in 18
// characters; a longer text is returned whole.
QString FormatMoney18(Money amount);

}  // namespace PubMod1
