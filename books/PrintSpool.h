// A printed book's rows kept as their printed cells in a temporary file, so
// that printing or exporting a book of a hundred thousand rows costs a few
// bytes of memory a row (where it lies in the file) instead of the whole row
// with every field. The print control reads the rows back page by page,
// in order, through a small read-ahead window.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryFile>
#include <functional>
#include <vector>

#include "books/BookSink.h"

namespace books {

// What a print says when a part of its spool could not be read back.
inline const QString kSpoolReadFailedText = QStringLiteral("打印临时文件读取失败，打印结果不完整！");

class PrintSpool {
 public:
  // The file is made in the system's temporary folder, readable by its owner
  // alone, and removed with the spool. Throws std::runtime_error when it
  // cannot be made.
  PrintSpool();
  PrintSpool(const PrintSpool&) = delete;
  PrintSpool& operator=(const PrintSpool&) = delete;

  // Adds a row of cells. Throws std::runtime_error when the file cannot be
  // written (a full disk): a spool never silently drops a row.
  void Append(const QStringList& cells);

  int Rows() const { return static_cast<int>(offsets_.size()); }
  // Cell `col` of row `row`, "" beyond the row's cells. A row that cannot
  // be read back gives empty cells and marks the spool failed.
  QString Cell(int row, int col) const;
  // Set when a read back failed; what was printed from it is not the book.
  bool ReadFailed() const { return readFailed_; }

  // Heard with the file's name each time a part of it is about to be read
  // back (after every appended row reached the file). Tests damage the file
  // there to see that a failed read is reported; null (the default) in the
  // program. Process-wide.
  using ReadHook = std::function<void(const QString& fileName)>;
  static void SetReadHook(ReadHook hook);

 private:
  void Flush() const;
  bool Load(int row) const;

  mutable QTemporaryFile file_;
  std::vector<qint64> offsets_;  // start of each row in the file
  qint64 end_ = 0;               // bytes written, spooled rows included
  mutable QByteArray pending_;   // appended, not yet in the file
  mutable QByteArray window_;    // a read-ahead chunk of the file
  mutable qint64 windowStart_ = -1;
  mutable int cachedRow_ = -1;
  mutable QStringList cached_;
  mutable bool readFailed_ = false;
};

// The sink that spools a book as it is made: each row becomes its printed
// cells at once, so no BookRow outlives its turn. keepGoing hears the rows
// spooled every `every` rows and may answer false to stop the run.
class SpoolSink : public BookSink {
 public:
  SpoolSink(PrintSpool& spool, std::function<QStringList(const BookRow&)> cells, int every = 500)
      : spool_(spool), cells_(std::move(cells)), every_(every > 0 ? every : 500) {}
  bool Row(const BookRow& row) override;
  void Finish(const BookResult& result) override { result_ = result; }
  const BookResult& Result() const { return result_; }

  std::function<bool(qint64 rows)> keepGoing;

 private:
  PrintSpool& spool_;
  std::function<QStringList(const BookRow&)> cells_;
  int every_;
  BookResult result_;
};

// The period of a row as the page plan of a batch print reads it: a line's
// and a month's or year's total's own, 0 for every other row (openings,
// carry rows).
int PlanPeriod(const BookRow& row);

// The sink that spools one ledger of a batch print as it is made: each row
// becomes its printed cells at once, and what the ledger's page plan reads
// of it, its period (PlanPeriod), is all that stays in memory. keepGoing
// (optional) is asked every `every` rows and may answer false to stop the
// run.
class LedgerSpoolSink : public BookSink {
 public:
  LedgerSpoolSink(PrintSpool& spool, std::function<QStringList(const BookRow&)> cells, int every = 256)
      : spool_(spool), cells_(std::move(cells)), every_(every > 0 ? every : 256) {}
  bool Row(const BookRow& row) override;
  void Finish(const BookResult& result) override { result_ = result; }
  // A row the run did not make (the opening an empty ledger prints).
  void Add(const BookRow& row);
  int Rows() const { return static_cast<int>(periods_.size()); }
  const std::vector<int>& Periods() const { return periods_; }
  const BookResult& Result() const { return result_; }

  std::function<bool()> keepGoing;

 private:
  PrintSpool& spool_;
  std::function<QStringList(const BookRow&)> cells_;
  int every_;
  std::vector<int> periods_;
  BookResult result_;
};

}  // namespace books
