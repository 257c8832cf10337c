// A small CSV reader: enough for archive files saved by a spreadsheet.
#include "outside/CsvReader.h"

#include <QIODevice>

namespace {

// Whether `tail`, the last bytes of a file, ends inside a UTF-8 sequence: the
// decoder keeps such bytes waiting for the rest, so the end would drop them
// unseen.
bool EndsInsideSequence(const QByteArray& tail) {
  int after = 0;  // continuation bytes after the last lead byte
  for (qsizetype i = tail.size() - 1; i >= 0; --i, ++after) {
    const auto b = static_cast<unsigned char>(tail[i]);
    if ((b & 0xc0) == 0x80) continue;
    const int length = b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : b >= 0xc0 ? 2 : 1;
    return after + 1 < length;
  }
  return false;
}

}  // namespace

CsvReader::CsvReader(QIODevice& in, qint64 chunk) : in_(in), chunk_(chunk > 0 ? chunk : 1) {}

bool CsvReader::have(qsizetype count) {
  while (buf_.size() - pos_ < count && !atEnd_) {
    // What was read is dropped as the reader moves on.
    if (pos_ > 0) {
      buf_.remove(0, pos_);
      if (badAt_ >= 0) badAt_ -= pos_;
      pos_ = 0;
    }
    const QByteArray bytes = in_.read(chunk_);
    if (bytes.isEmpty()) {
      atEnd_ = true;
      readFailed_ = !in_.atEnd();
      if (!readFailed_ && badAt_ < 0 && EndsInsideSequence(tail_)) {
        badAt_ = buf_.size();
        buf_ += QChar(QChar::ReplacementCharacter);
      }
      break;
    }
    tail_ = bytes.size() >= 3 ? bytes.right(3) : (tail_ + bytes).right(3);
    const qsizetype before = buf_.size();
    buf_ += decoder_(bytes);
    if (decoder_.hasError() && badAt_ < 0) {
      // The first replacement character decoded from this piece marks it.
      badAt_ = buf_.indexOf(QChar(QChar::ReplacementCharacter), before);
      if (badAt_ < 0) badAt_ = before;
    }
    if (!started_ && !buf_.isEmpty()) {
      started_ = true;
      if (buf_.at(0) == QChar(0xFEFF)) {
        buf_.remove(0, 1);
        if (badAt_ > 0) --badAt_;
      }
    }
  }
  return buf_.size() - pos_ >= count;
}

bool CsvReader::fail(const QString& text, int line, int column) {
  error_ = text;
  errorLine_ = line;
  errorColumn_ = column;
  return false;
}

bool CsvReader::Next(CsvRecord& rec) {
  if (!error_.isEmpty()) return false;
  for (;;) {
    if (!have(1)) {
      if (badAt_ >= 0) return fail(QStringLiteral("不是UTF-8编码"), line_, 0);
      if (readFailed_) return fail(QStringLiteral("读取失败：") + in_.errorString(), line_);
      return false;
    }
    rec.line = line_;
    rec.fields.clear();
    QString field;
    bool quoted = false;
    bool any = false;  // anything but a line break seen in this record
    bool endOfRecord = false;
    // A line break: CRLF, LF or a CR alone; answers whether one is at pos_
    // and steps over it.
    auto lineBreak = [this] {
      const QChar c = buf_.at(pos_);
      if (c == u'\n') {
        ++pos_;
        return true;
      }
      if (c != u'\r') return false;
      ++pos_;
      if (have(1) && buf_.at(pos_) == u'\n') ++pos_;
      return true;
    };
    while (!endOfRecord && have(1)) {
      if (badAt_ >= 0 && pos_ >= badAt_)
        return fail(QStringLiteral("不是UTF-8编码"), line_, int(rec.fields.size()));
      const QChar c = buf_.at(pos_);
      if (quoted) {
        if (c == u'"') {
          if (have(2) && buf_.at(pos_ + 1) == u'"') {
            field += u'"';
            pos_ += 2;
          } else {
            quoted = false;
            ++pos_;
          }
        } else if (lineBreak()) {
          field += u'\n';
          ++line_;
        } else {
          field += c;
          ++pos_;
        }
        continue;
      }
      if (c == u'"' && field.isEmpty()) {
        quoted = true;
        any = true;
        ++pos_;
      } else if (c == u',') {
        rec.fields << field;
        field.clear();
        any = true;
        ++pos_;
      } else if (lineBreak()) {
        ++line_;
        endOfRecord = true;
      } else {
        field += c;
        any = true;
        ++pos_;
      }
    }
    // The undecodable bytes begin the next line.
    if (badAt_ >= 0 && pos_ >= badAt_) return fail(QStringLiteral("不是UTF-8编码"), line_, 0);
    if (quoted) return fail(QStringLiteral("引号没有结束"), rec.line);
    if (readFailed_) return fail(QStringLiteral("读取失败：") + in_.errorString(), line_);
    rec.fields << field;
    bool blank = !any;
    if (!blank) {
      blank = true;
      for (const QString& f : rec.fields) {
        if (!f.trimmed().isEmpty()) blank = false;
      }
    }
    if (!blank) return true;
  }
}
