// A small CSV reader: enough for archive files saved by a spreadsheet.
#include "outside/CsvReader.h"

#include <QStringDecoder>

bool CsvReader::DecodeUtf8(const QByteArray& bytes, QString& text) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  text = decoder.decode(bytes);
  if (decoder.hasError()) return false;
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return true;
}

bool CsvReader::Parse(const QString& text, QList<CsvRecord>& records, QString& error, int& errorLine) {
  records.clear();
  int line = 1;
  int i = 0;
  const int n = static_cast<int>(text.size());
  while (i < n) {
    CsvRecord rec;
    rec.line = line;
    QString field;
    bool quoted = false;
    bool any = false;  // anything but a line break seen in this record
    bool endOfRecord = false;
    while (i < n && !endOfRecord) {
      const QChar c = text.at(i);
      if (quoted) {
        if (c == u'"') {
          if (i + 1 < n && text.at(i + 1) == u'"') {
            field += u'"';
            i += 2;
          } else {
            quoted = false;
            ++i;
          }
        } else {
          if (c == u'\n') ++line;
          field += c;
          ++i;
        }
        continue;
      }
      if (c == u'"' && field.isEmpty()) {
        quoted = true;
        any = true;
        ++i;
      } else if (c == u',') {
        rec.fields << field;
        field.clear();
        any = true;
        ++i;
      } else if (c == u'\r' || c == u'\n') {
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
        ++i;
        ++line;
        endOfRecord = true;
      } else {
        field += c;
        any = true;
        ++i;
      }
    }
    if (quoted) {
      error = QStringLiteral("引号没有结束");
      errorLine = rec.line;
      return false;
    }
    rec.fields << field;
    bool blank = !any;
    if (!blank) {
      blank = true;
      for (const QString& f : rec.fields) {
        if (!f.trimmed().isEmpty()) blank = false;
      }
    }
    if (!blank) records << rec;
  }
  return true;
}
