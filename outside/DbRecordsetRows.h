// Database kit: the rows a buffered recordset keeps, packed.
//
// A QVariant per cell costs 32 bytes before its text, and a growing vector of
// them doubles while it fills: a million voucher lines took 2.6 KB a row and
// twice that at the peak. Here each row is one run of bytes: a tag per cell,
// integers as variable-length numbers, doubles as their 8 bytes, texts as
// UTF-8, NULL as the tag alone; close to what the engine stores on disk. The
// runs sit in chunks that are never moved or copied once filled, so the
// memory a read needs at its peak is what it keeps. A cell becomes a QVariant
// again when it is read, of the same type it was given as.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class DbRowStore {
 public:
  // `cells`: the cells of every row.
  explicit DbRowStore(int cells = 0) : cells_(cells) {}
  DbRowStore(const DbRowStore&) = delete;
  DbRowStore& operator=(const DbRowStore&) = delete;

  // Drops every row and sets the cells of the rows to come.
  void Start(int cells) {
    Clear();
    cells_ = cells;
  }
  int Cells() const { return cells_; }
  int Rows() const { return static_cast<int>(rows_.size()); }

  // Writing a row: BeginRow, one Add per cell in order, EndRow.
  void BeginRow();
  void AddNull();
  void AddInt(qint64 v);
  void AddDouble(double v);
  void AddText(const char* utf8, int bytes);
  void AddBlob(const char* data, int bytes);
  // Any value; its type comes back on reading (a typed NULL stays typed).
  void AddValue(const QVariant& v);
  void EndRow();

  // Cell `cell` of row `row` (both in range).
  QVariant Value(int row, int cell) const;
  // Every cell of a row.
  std::vector<QVariant> RowValues(int row) const;
  // Writes `values` (Cells() of them) as row `row`, in place of what it held.
  void Replace(int row, const std::vector<QVariant>& values);
  void Remove(int row);
  void Clear();

  // Bytes held for the rows: chunks, row index and values kept aside.
  size_t Bytes() const;

 private:
  void ensure(size_t more);
  void putTag(unsigned char tag) {
    ensure(1);
    *at_++ = static_cast<char>(tag);
  }
  void putVarint(quint64 v);
  void putBytes(const char* data, size_t n);
  // Offsets of the cells of `row` into cellAt_ (the row last looked at).
  void locate(int row) const;
  QVariant decode(const char* p) const;

  struct Chunk {
    std::unique_ptr<char[]> data;
    size_t size = 0;
  };

  int cells_ = 0;
  std::vector<Chunk> chunks_;
  char* at_ = nullptr;       // next free byte of the last chunk
  char* end_ = nullptr;      // end of the last chunk
  char* rowStart_ = nullptr; // start of the row being written
  // Per row: chunk number in the high 24 bits, offset in the low 40. A deque
  // grows by blocks, never by copying what it holds.
  std::deque<quint64> rows_;
  // Values without a packed form (date-times and other rare types).
  std::deque<QVariant> aside_;
  size_t chunkBytes_ = 0;
  mutable int locatedRow_ = -1;
  mutable std::vector<const char*> cellAt_;
};
