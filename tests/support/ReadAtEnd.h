// A device read through to another's end, which calls a function once when
// that end is reached: what another session does at the moment an import
// has read its whole file (its last batch still held, nothing committed).
#pragma once

#include <QIODevice>
#include <functional>
#include <utility>

class ReadAtEnd : public QIODevice {
 public:
  ReadAtEnd(QIODevice& in, std::function<void()> atEnd) : in_(in), atEnd_(std::move(atEnd)) {
    open(QIODevice::ReadOnly);
  }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 size) override {
    const qint64 n = in_.read(data, size);
    if (n <= 0 && atEnd_) std::exchange(atEnd_, {})();
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QIODevice& in_;
  std::function<void()> atEnd_;
};
