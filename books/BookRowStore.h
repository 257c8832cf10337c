// The rows of a book held for as long as a window shows them, kept small:
// figures as their integers, dates as day numbers, and each text once in a
// pool that the rows name by number. Account codes and names, voucher
// types, makers and directions repeat on thousands of rows of a book, and
// most lines leave their auxiliary items and user items empty, so a row
// costs about a sixth of a BookRow. A row is made whole again when it is
// asked for; display text is never stored.
#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "books/BookRow.h"

namespace books {

// A growing list of plain records kept in blocks of a fixed size: a record
// once appended stays where it is, so that a long book is never copied
// over to a larger buffer as it grows.
template <class T>
class BlockList {
 public:
  static constexpr size_t kBlock = 1024;
  void push_back(const T& value) {
    if (size_ == blocks_.size() * kBlock) blocks_.emplace_back(new T[kBlock]);
    (*this)[size_++] = value;
  }
  void pop_back() { --size_; }
  T& operator[](size_t i) { return blocks_[i / kBlock][i % kBlock]; }
  const T& operator[](size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
  const T& back() const { return (*this)[size_ - 1]; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_t capacity() const { return blocks_.size() * kBlock; }
  void reserve(size_t n) { blocks_.reserve((n + kBlock - 1) / kBlock); }
  void clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    size_ = 0;
  }

 private:
  std::vector<std::unique_ptr<T[]>> blocks_;
  size_t size_ = 0;
};

class BookRowStore {
 public:
  void Append(const BookRow& row);
  // Takes the last row away (nothing when there is none).
  void PopBack();
  void Clear();
  void Reserve(int rows);

  int Size() const { return static_cast<int>(rows_.size()); }
  bool Empty() const { return rows_.empty(); }
  // Row `i` as it was appended (an empty text comes back as a null one).
  BookRow At(int i) const;
  RowKind Kind(int i) const { return static_cast<RowKind>(rows_[static_cast<size_t>(i)].kind); }
  bool Posted(int i) const;

  // Bytes the store holds: its rows, their auxiliary parts and the texts.
  qint64 Bytes() const;
  // Distinct texts held.
  int Texts() const { return texts_.empty() ? 0 : static_cast<int>(texts_.size()) - 1; }

 private:
  // Texts a voucher line often leaves empty, kept apart and only when one
  // of them is set.
  struct Aux {
    std::uint32_t lineNameEngl, dept, person, customer, supplier, itemClass, item, settle, billNo, outSystem,
        salesman;
    std::array<std::uint32_t, 10> defines;
    std::int32_t billDate;
    std::uint32_t key, keyNames, groupLabel;  // a list as one text, each item after a 0x1f
    std::int32_t groupLevel;
  };
  struct PackedFigures {
    std::int64_t amount, foreign;
    double quantity;
  };
  struct Packed {
    PackedFigures debit, credit, balance;
    double rate;
    std::int32_t date, isignseq, inoId, inid;
    std::uint32_t account, accountName, currency, csign, lineCode, lineName, digest, counter, maker, checker, dir,
        label;
    std::uint32_t aux;  // 1 + index into aux_, 0 for none
    std::uint8_t kind, period, flags;
  };
  // f(field of the row, where the packed row keeps it) for each field of
  // the main part (texts, figures, dates, numbers), and likewise of the
  // auxiliary part: one list serves packing and unpacking.
  template <class Row, class P, class F>
  static void MainFields(Row& row, P& packed, F&& f);
  template <class Row, class A, class F>
  static void AuxFields(Row& row, A& aux, F&& f);
  class Packer;
  class Unpacker;

  std::uint32_t Id(const QString& text);
  // Id of the text of the row's text field `field` (in the packers' order).
  std::uint32_t FieldId(int field, const QString& text);
  const QString& Text(std::uint32_t id) const;

  BlockList<Packed> rows_;
  BlockList<Aux> aux_;
  // Text 0 is the empty text; ids count from 1.
  std::vector<QString> texts_;
  QHash<QString, std::uint32_t> ids_;
  // The last text of each text field and its id.
  static constexpr int kMainTexts = 12;    // the texts of MainFields
  static constexpr int kCachedFields = 36;  // the main part's 12 and the auxiliary part's 24
  struct LastText {
    QString text;
    std::uint32_t id = 0;
  };
  std::array<LastText, kCachedFields> last_{};
  // The last list of each list field (key, keyNames) as one text.
  struct LastList {
    QStringList list;
    QString text;
    bool joined = false;
  };
  std::array<LastList, 2> lastLists_{};
  qint64 textBytes_ = 0;
};

}  // namespace books
