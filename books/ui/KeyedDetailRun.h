// What a book window does the same way whatever its grid: a run of the
// book engine into the grid's sink that keeps the window responsive and
// counts the rows read on its message line until the user stops it, and
// the voucher keys of a line row its drill opens.
#pragma once

#include <QApplication>
#include <QLabel>
#include <functional>

#include "bookframe/LedgerWindows.h"
#include "books/BookRow.h"
#include "books/BookSink.h"

namespace books {

using SinkRun = std::function<BookResult(BookSink& sink, const std::function<bool(qint64)>& progress)>;

// Runs `run` into `sink` (a grid model's sink with `keepGoing`): events
// are handled between rows, "正在处理:已读 N 行" shows in `hint` as the rows
// come, and the run ends once `stop` is set.
template <class Sink>
BookResult RunCountingRows(Sink& sink, QLabel* hint, const bool& stop, const SinkRun& run) {
  sink.keepGoing = [&stop] {
    QApplication::processEvents();
    return !stop;
  };
  return run(sink, [hint, &stop](qint64 rows) {
    hint->setText(QStringLiteral("正在处理:已读 %1 行").arg(rows));
    QApplication::processEvents();
    return !stop;
  });
}

// The voucher of a line row under `funcId`: the row's own period (not the
// period of its date), posted or not, and the voucher's type and number as
// stored.
inline LedgerWindows::VoucherKeys LineVoucherKeys(const BookRow& row,
                                                  const QString& funcId = QStringLiteral("GL0205")) {
  LedgerWindows::VoucherKeys keys;
  keys.funcId = funcId;
  keys.ibook = row.posted ? 1 : 0;
  keys.iperiod = row.period;
  keys.csign = row.csign;
  keys.inoId = row.inoId;
  return keys;
}

}  // namespace books
