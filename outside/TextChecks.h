// Checks of a text before it is stored: control characters (NUL, BEL, ESC,
// NEL ...) are never typed, would be kept unseen and break every report,
// print and export that shows the field; on PostgreSQL a NUL cannot even be
// bound. The line and paragraph separators break a line where no line may
// break, and a byte-order mark inside a text hides in it: a name holding
// one looks like another record's and is never found by what is typed.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct CsvRecord;

namespace TextChecks {

enum class LineBreaks { Refused, Allowed };

// True when `text` holds a control character: one below U+0020, DEL
// (U+007F) or a C1 control (U+0080 to U+009F, U+0085 NEL among them, what
// a Latin-1 file's 0x85 becomes); or the line separator U+2028, the
// paragraph separator U+2029 or a byte-order mark U+FEFF. CR and LF count
// only when line breaks are refused.
bool HasControlChar(const QString& text, LineBreaks lineBreaks = LineBreaks::Refused);

// How a file's refusals name a column: `captions[column]` (columns counted
// from 0), or "第2列" (counted from 1) for a column without one.
QString ColumnName(const QStringList& captions, qsizetype column);

// The refusal of a file record with a control character in a field, its
// column named by ColumnName: "科目名称含有控制字符"; empty when there is
// none. A quoted field may span lines: line breaks pass, except in the
// columns `singleLine` marks true (a column past its end passes them).
QString ControlCharColumn(const CsvRecord& rec, const QStringList& captions = {},
                          const QList<bool>& singleLine = {});

}  // namespace TextChecks
