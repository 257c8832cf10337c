// Reads comma-separated text as spreadsheets write it: quoted fields with
// doubled quotes, commas and line breaks inside quotes, CRLF, LF or CR-only
// lines. The file is read and decoded piece by piece, so that a large one is
// never held whole.
#pragma once

#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

class QIODevice;

struct CsvRecord {
  int line = 0;  // physical line number (1-based) where the record starts
  QStringList fields;
};

class CsvReader {
 public:
  // Reads UTF-8 from `in` (a leading byte-order mark is dropped), `chunk`
  // bytes at a time.
  explicit CsvReader(QIODevice& in, qint64 chunk = 1 << 16);

  // The next record that is not blank; false at the end or on an error
  // (unclosed quote, bytes that are not UTF-8, a failed read), which then
  // has its text in Error(), its physical line in ErrorLine() and, for
  // bytes that are not UTF-8, the field holding them in ErrorColumn()
  // (counted from 0; -1 for the other errors).
  bool Next(CsvRecord& rec);
  const QString& Error() const { return error_; }
  int ErrorLine() const { return errorLine_; }
  int ErrorColumn() const { return errorColumn_; }

 private:
  // Makes at least `count` characters from pos_ on available when the file
  // has them; false when it has fewer.
  bool have(qsizetype count);
  bool fail(const QString& text, int line, int column = -1);

  QIODevice& in_;
  qint64 chunk_;
  // The reader drops the leading byte-order mark itself: the decoder's own
  // dropping would take a second one too, which is then inside a caption.
  QStringDecoder decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom};
  QString buf_;
  qsizetype pos_ = 0;
  qsizetype badAt_ = -1;  // index in buf_ of the first undecodable byte
  QByteArray tail_;       // the last three bytes read
  bool atEnd_ = false;
  bool readFailed_ = false;
  bool started_ = false;
  int line_ = 1;
  QString error_;
  int errorLine_ = 0;
  int errorColumn_ = -1;
};
