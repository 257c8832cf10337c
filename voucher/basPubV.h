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

}  // namespace basPubV
