// Control characters in texts to be stored; see TextChecks.h.
#include "outside/TextChecks.h"

#include "outside/CsvReader.h"

namespace TextChecks {

bool HasControlChar(const QString& text, LineBreaks lineBreaks) {
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    // Most characters of a text are printable ASCII or past the C1 block;
    // each is told apart by one or two comparisons.
    if (c >= 0xa0) {
      if (c == 0x2028 || c == 0x2029 || c == 0xfeff) return true;
      continue;
    }
    if (c >= 0x20 && c < 0x7f) continue;
    if (lineBreaks == LineBreaks::Allowed && (c == u'\n' || c == u'\r')) continue;
    return true;
  }
  return false;
}

QString ColumnName(const QStringList& captions, qsizetype column) {
  const QString caption = captions.value(column);
  return caption.isEmpty() ? QStringLiteral("第%1列").arg(column + 1) : caption;
}

QString ControlCharColumn(const CsvRecord& rec, const QStringList& captions, const QList<bool>& singleLine) {
  for (qsizetype c = 0; c < rec.fields.size(); ++c) {
    if (HasControlChar(rec.fields[c], singleLine.value(c) ? LineBreaks::Refused : LineBreaks::Allowed))
      return ColumnName(captions, c) + QStringLiteral("含有控制字符");
  }
  return {};
}

}  // namespace TextChecks
