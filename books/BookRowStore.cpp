// The compact row store of the book windows; see BookRowStore.h.
#include "books/BookRowStore.h"

#include <limits>
#include <utility>

namespace books {

namespace {

#if defined(__x86_64__)
// Every field of BookRow is kept by Append and given back by At: a field
// added to the row changes its size and must be added to both first.
static_assert(sizeof(BookRow) == 1016, "BookRow changed: keep its new field in BookRowStore");
#endif

constexpr std::int32_t kNoDate = std::numeric_limits<std::int32_t>::min();

std::int32_t DayOf(const QDate& d) { return d.isValid() ? static_cast<std::int32_t>(d.toJulianDay()) : kNoDate; }
QDate DateOf(std::int32_t day) { return day == kNoDate ? QDate() : QDate::fromJulianDay(day); }

// The yes-or-no fields of a row, a bit each.
constexpr std::uint8_t kPostedBit = 1;
constexpr std::pair<bool BookRow::*, std::uint8_t> kFlags[] = {
    {&BookRow::posted, kPostedBit},  {&BookRow::counterLine, 2},     {&BookRow::hasForeign, 4},
    {&BookRow::hasQuantity, 8},      {&BookRow::lineHasForeign, 16}, {&BookRow::lineHasQuantity, 32},
    {&BookRow::accountTotal, 64},
};

// A list as one pooled text: each item after a separator, so that an empty
// list and a list of one empty item differ.
QString JoinedList(const QStringList& list) {
  QString out;
  for (const QString& s : list) out += QChar(0x1f) + s;
  return out;
}
QStringList SplitList(const QString& text) {
  if (text.isEmpty()) return {};
  return text.mid(1).split(QChar(0x1f));
}

}  // namespace

template <class Row, class P, class F>
void BookRowStore::MainFields(Row& r, P& p, F&& f) {
  f(r.account, p.account);
  f(r.accountName, p.accountName);
  f(r.currency, p.currency);
  f(r.csign, p.csign);
  f(r.lineCode, p.lineCode);
  f(r.lineName, p.lineName);
  f(r.digest, p.digest);
  f(r.counter, p.counter);
  f(r.maker, p.maker);
  f(r.checker, p.checker);
  f(r.dir, p.dir);
  f(r.label, p.label);
  f(r.debit, p.debit);
  f(r.credit, p.credit);
  f(r.balance, p.balance);
  f(r.date, p.date);
  f(r.rate, p.rate);
  f(r.isignseq, p.isignseq);
  f(r.inoId, p.inoId);
  f(r.inid, p.inid);
}

template <class Row, class A, class F>
void BookRowStore::AuxFields(Row& r, A& a, F&& f) {
  f(r.lineNameEngl, a.lineNameEngl);
  f(r.dept, a.dept);
  f(r.person, a.person);
  f(r.customer, a.customer);
  f(r.supplier, a.supplier);
  f(r.itemClass, a.itemClass);
  f(r.item, a.item);
  f(r.settle, a.settle);
  f(r.billNo, a.billNo);
  f(r.outSystem, a.outSystem);
  f(r.salesman, a.salesman);
  for (size_t i = 0; i < a.defines.size(); ++i) f(r.defines[i], a.defines[i]);
  f(r.billDate, a.billDate);
  f(r.key, a.key);
  f(r.keyNames, a.keyNames);
  f(r.groupLabel, a.groupLabel);
  f(r.groupLevel, a.groupLevel);
}

// A row's field into its packed form; `set` tells whether any was not empty.
class BookRowStore::Packer {
 public:
  // `firstField`: the place of the packer's first text among the row's
  // texts (the main part's, then the auxiliary part's).
  Packer(BookRowStore& store, int firstField) : store_(store), field_(firstField) {}
  void operator()(const QString& text, std::uint32_t& id) {
    id = store_.FieldId(field_++, text);
    set = set || id != 0;
  }
  void operator()(const Figures& f, PackedFigures& p) { p = {f.amount.Units(), f.foreign.Units(), f.quantity}; }
  void operator()(const QStringList& list, std::uint32_t& id) {
    // A list handed on from row to row (a ledger's key) is joined once.
    LastList& last = store_.lastLists_[static_cast<size_t>(lists_++)];
    if (!last.joined || last.list.constData() != list.constData() || last.list.size() != list.size()) {
      if (last.list != list || !last.joined) last.text = JoinedList(list);
      last.list = list;
      last.joined = true;
    }
    (*this)(last.text, id);
  }
  void operator()(int value, std::int32_t& packed) {
    packed = value;
    set = set || value != 0;
  }
  void operator()(const QDate& d, std::int32_t& day) {
    day = DayOf(d);
    set = set || day != kNoDate;
  }
  template <class T>
  void operator()(const T& value, T& packed) {
    packed = value;
  }
  bool set = false;

 private:
  BookRowStore& store_;
  int field_;
  int lists_ = 0;
};

// A packed field back into the row's.
class BookRowStore::Unpacker {
 public:
  explicit Unpacker(const BookRowStore& store) : store_(store) {}
  void operator()(QString& text, std::uint32_t id) const { text = store_.Text(id); }
  void operator()(Figures& f, const PackedFigures& p) const {
    f = {Money::FromUnits(p.amount), Money::FromUnits(p.foreign), p.quantity};
  }
  void operator()(QStringList& list, std::uint32_t id) const { list = SplitList(store_.Text(id)); }
  void operator()(QDate& d, std::int32_t day) const { d = DateOf(day); }
  template <class T>
  void operator()(T& value, const T& packed) const {
    value = packed;
  }

 private:
  const BookRowStore& store_;
};

std::uint32_t BookRowStore::Id(const QString& text) {
  if (text.isEmpty()) return 0;
  if (texts_.empty()) texts_.emplace_back();
  const auto found = ids_.constFind(text);
  if (found != ids_.constEnd()) return found.value();
  const auto id = static_cast<std::uint32_t>(texts_.size());
  // One copy of the characters serves the pool and its index (implicit
  // sharing); the estimate counts both handles, the hash node and the
  // characters with their header.
  texts_.push_back(text);
  ids_.insert(text, id);
  textBytes_ += 3 * static_cast<qint64>(sizeof(QString)) + 32 + 2 * (text.size() + 1);
  return id;
}

std::uint32_t BookRowStore::FieldId(int field, const QString& text) {
  if (text.isEmpty()) return 0;
  // Rows in a run repeat most of their texts from one row to the next (the
  // account, the voucher type, the maker): the field's last text answers
  // those without a look-up in the pool.
  if (field < 0 || field >= kCachedFields) return Id(text);
  LastText& last = last_[static_cast<size_t>(field)];
  // The same characters (a text handed on from row to row) need no compare.
  if (last.id != 0 && ((last.text.constData() == text.constData() && last.text.size() == text.size()) ||
                       last.text == text))
    return last.id;
  last.id = Id(text);
  last.text = text;
  return last.id;
}

const QString& BookRowStore::Text(std::uint32_t id) const {
  static const QString kEmpty;
  return id == 0 || id >= texts_.size() ? kEmpty : texts_[id];
}

void BookRowStore::Append(const BookRow& r) {
  Packed p{};
  p.kind = static_cast<std::uint8_t>(r.kind);
  p.period = static_cast<std::uint8_t>(qBound(0, r.period, 255));
  for (const auto& [field, bit] : kFlags)
    if (r.*field) p.flags |= bit;
  Packer main(*this, 0);
  MainFields(r, p, main);
  Aux a{};
  Packer aux(*this, kMainTexts);
  AuxFields(r, a, aux);
  if (aux.set) {
    aux_.push_back(a);
    p.aux = static_cast<std::uint32_t>(aux_.size());
  }
  rows_.push_back(p);
}

void BookRowStore::PopBack() {
  if (rows_.empty()) return;
  // The auxiliary part of the last row is the last one kept.
  if (rows_.back().aux != 0) aux_.pop_back();
  rows_.pop_back();
}

void BookRowStore::Clear() {
  rows_.clear();
  aux_.clear();
  texts_.clear();
  texts_.shrink_to_fit();
  ids_.clear();
  ids_.squeeze();
  last_ = {};
  lastLists_ = {};
  textBytes_ = 0;
}

void BookRowStore::Reserve(int rows) { rows_.reserve(static_cast<size_t>(qMax(0, rows))); }

BookRow BookRowStore::At(int i) const {
  const Packed& p = rows_[static_cast<size_t>(i)];
  BookRow r;
  r.kind = static_cast<RowKind>(p.kind);
  r.period = p.period;
  for (const auto& [field, bit] : kFlags) r.*field = (p.flags & bit) != 0;
  const Unpacker unpack(*this);
  MainFields(r, p, unpack);
  if (p.aux != 0) AuxFields(r, aux_[p.aux - 1], unpack);
  return r;
}

bool BookRowStore::Posted(int i) const { return (rows_[static_cast<size_t>(i)].flags & kPostedBit) != 0; }

qint64 BookRowStore::Bytes() const {
  return static_cast<qint64>(rows_.capacity() * sizeof(Packed) + aux_.capacity() * sizeof(Aux)) + textBytes_;
}

}  // namespace books
