// Checks of a text before it is stored: control characters (NUL, BEL, ESC
// ...) are never typed, would be kept unseen and break every report, print
// and export that shows the field; on PostgreSQL a NUL cannot even be bound.
#pragma once

#include <QList>
#include <QString>

struct CsvRecord;

namespace TextChecks {

enum class LineBreaks { Refused, Allowed };

// True when `text` holds a character below U+0020 or DEL (U+007F); CR and
// LF count only when line breaks are refused.
bool HasControlChar(const QString& text, LineBreaks lineBreaks = LineBreaks::Refused);

// The refusal of a file record with a control character in a field:
// "第2列含有控制字符" (columns counted from 1); empty when there is none. A
// quoted field may span lines: line breaks pass, except in the columns
// `singleLine` marks true (a column past its end passes them).
QString ControlCharColumn(const CsvRecord& rec, const QList<bool>& singleLine = {});

}  // namespace TextChecks
