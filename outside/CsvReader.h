// Reads comma-separated text as spreadsheets write it: quoted fields with
// doubled quotes, commas and line breaks inside quotes, CRLF or LF lines.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct CsvRecord {
  int line = 0;  // line number (1-based) where the record starts
  QStringList fields;
};

class CsvReader {
 public:
  // Splits `text` into records; blank lines are skipped. `error` gets a text
  // and the function answers false on an unclosed quote (line in errorLine).
  static bool Parse(const QString& text, QList<CsvRecord>& records, QString& error, int& errorLine);
  // Decodes UTF-8 (a leading byte-order mark is dropped); false when the
  // bytes are not valid UTF-8.
  static bool DecodeUtf8(const QByteArray& bytes, QString& text);
};
