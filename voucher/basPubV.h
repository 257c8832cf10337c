// Small text helpers of the voucher component: date texts as the bill shows
// them ("yyyy.mm.dd") and byte lengths of texts as the columns measure them.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace basPubV {

// A date gives "yyyy.mm.dd"; a text that CheckDate accepts gives that text
// rewritten; anything else (empty, null, no date) gives "".
QString DateToStr(const QVariant& value);
// True when `text` is a date (separators ".", "/" or "-"); rewrites it
// "yyyy.mm.dd" then; otherwise leaves it unchanged.
bool CheckDate(QString& text);
// The date of a text CheckDate accepts, else an invalid QDate.
QDate StrToDate(const QString& text);
// "." and "/" become "-"; a valid date is rewritten "yyyy-mm-dd".
QString NormDateSep(const QString& text);
// Bytes of a text: characters with code 256 or more count 2.
int GetByteLen(const QString& text);
// "yyyy-mm-dd" text for the database, null for an invalid date.
QVariant DbDate(const QDate& date);

// Key filters of the input boxes (basPubVKeys.cpp). A typed character is
// passed into the box, refused with a beep, or dropped silently (the space);
// control characters always pass. `caret` is the 0-based cursor position.
enum class KeyVerdict { Pass, Refuse, Drop };
// Digits only, while the text with the key stays within `maxLength`.
KeyVerdict FilterDigitKey(const QString& text, QChar key, int maxLength);
// Amounts: at most 13 integer digits and `decimals` decimals, one point, a
// leading minus only when `allowMinus` and the caret is at 0 with nothing
// selected.
KeyVerdict FilterMoneyKey(const QString& text, int caret, bool hasSelection, QChar key, int decimals,
                          bool allowMinus);
// Dates: digits and one kind of separator (".", "/" or "-"), ten characters.
KeyVerdict FilterDateKey(const QString& text, QChar key);

}  // namespace basPubV
