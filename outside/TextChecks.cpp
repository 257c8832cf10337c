// Control characters in texts to be stored; see TextChecks.h.
#include "outside/TextChecks.h"

#include "outside/CsvReader.h"

namespace TextChecks {

bool HasControlChar(const QString& text, LineBreaks lineBreaks) {
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    if (c == 0x7f) return true;
    if (c >= 0x20) continue;
    if (lineBreaks == LineBreaks::Allowed && (c == u'\n' || c == u'\r')) continue;
    return true;
  }
  return false;
}

QString ControlCharColumn(const CsvRecord& rec, const QList<bool>& singleLine) {
  for (qsizetype c = 0; c < rec.fields.size(); ++c) {
    if (HasControlChar(rec.fields[c], singleLine.value(c) ? LineBreaks::Refused : LineBreaks::Allowed))
      return QStringLiteral("第%1列含有控制字符").arg(c + 1);
  }
  return {};
}

}  // namespace TextChecks
