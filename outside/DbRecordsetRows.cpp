// Packed rows of a buffered recordset; see DbRecordsetRows.h.
#include "outside/DbRecordsetRows.h"

#include <QDate>
#include <algorithm>
#include <cstring>

namespace {

// What a cell holds; the tag byte in front of its bytes.
enum Tag : unsigned char {
  kNull = 0,       // no value (a SQLite NULL)
  kTypedNull = 1,  // a NULL of a known type: the type number follows
  kLongLong = 2,   // zigzag variable-length number
  kInt = 3,        // the same, read back as int
  kDouble = 4,     // 8 bytes as in memory
  kText = 5,       // byte count, then UTF-8
  kBlob = 6,       // byte count, then the bytes
  kDate = 7,       // Julian day, zigzag
  kFalse = 8,
  kTrue = 9,
  kAside = 10,     // index into the values kept aside
};

// The first chunk is small (most reads are a few rows); each next one is
// twice the last up to a ceiling, so a large read makes few allocations
// and never copies a filled chunk.
constexpr size_t kFirstChunk = 4 * 1024;
constexpr size_t kLargestChunk = 4 * 1024 * 1024;

quint64 Zigzag(qint64 v) { return (static_cast<quint64>(v) << 1) ^ static_cast<quint64>(v >> 63); }
qint64 Unzigzag(quint64 v) { return static_cast<qint64>(v >> 1) ^ -static_cast<qint64>(v & 1); }

const char* ReadVarint(const char* p, quint64& out) {
  quint64 v = 0;
  int shift = 0;
  unsigned char b;
  do {
    b = static_cast<unsigned char>(*p++);
    v |= static_cast<quint64>(b & 0x7f) << shift;
    shift += 7;
  } while (b & 0x80);
  out = v;
  return p;
}

const char* SkipCell(const char* p) {
  const auto tag = static_cast<unsigned char>(*p++);
  quint64 n = 0;
  switch (tag) {
    case kTypedNull:
    case kLongLong:
    case kInt:
    case kDate:
    case kAside:
      return ReadVarint(p, n);
    case kDouble:
      return p + sizeof(double);
    case kText:
    case kBlob:
      p = ReadVarint(p, n);
      return p + n;
    default:
      return p;
  }
}

}  // namespace

void DbRowStore::ensure(size_t more) {
  if (static_cast<size_t>(end_ - at_) >= more) return;
  // The row being written moves whole into a new chunk: a row never spans two.
  const size_t partial = static_cast<size_t>(at_ - rowStart_);
  chunkBytes_ = chunkBytes_ == 0 ? kFirstChunk : std::min(chunkBytes_ * 2, kLargestChunk);
  const size_t size = std::max(chunkBytes_, partial + more);
  Chunk c;
  c.data = std::make_unique<char[]>(size);
  c.size = size;
  if (partial) std::memcpy(c.data.get(), rowStart_, partial);
  // A chunk holding nothing but the part of this row is given back.
  if (!chunks_.empty() && rowStart_ == chunks_.back().data.get()) chunks_.back() = std::move(c);
  else chunks_.push_back(std::move(c));
  rowStart_ = chunks_.back().data.get();
  at_ = rowStart_ + partial;
  end_ = rowStart_ + size;
}

void DbRowStore::putVarint(quint64 v) {
  ensure(10);
  while (v >= 0x80) {
    *at_++ = static_cast<char>((v & 0x7f) | 0x80);
    v >>= 7;
  }
  *at_++ = static_cast<char>(v);
}

void DbRowStore::putBytes(const char* data, size_t n) {
  ensure(n);
  if (n) std::memcpy(at_, data, n);
  at_ += n;
}

void DbRowStore::BeginRow() {
  ensure(static_cast<size_t>(cells_) + 1);
  rowStart_ = at_;
}

void DbRowStore::AddNull() { putTag(kNull); }

void DbRowStore::AddInt(qint64 v) {
  putTag(kLongLong);
  putVarint(Zigzag(v));
}

void DbRowStore::AddDouble(double v) {
  putTag(kDouble);
  putBytes(reinterpret_cast<const char*>(&v), sizeof v);
}

void DbRowStore::AddText(const char* utf8, int bytes) {
  putTag(kText);
  putVarint(static_cast<quint64>(bytes));
  putBytes(utf8, static_cast<size_t>(bytes));
}

void DbRowStore::AddBlob(const char* data, int bytes) {
  putTag(kBlob);
  putVarint(static_cast<quint64>(bytes));
  putBytes(data, static_cast<size_t>(bytes));
}

void DbRowStore::AddValue(const QVariant& v) {
  if (!v.isValid()) {
    AddNull();
    return;
  }
  const int type = v.typeId();
  // A null text or byte array is what a NULL column gives back; it is
  // stored as a NULL of its type, not as an empty value.
  if (v.isNull() || (type == QMetaType::QString && v.toString().isNull()) ||
      (type == QMetaType::QByteArray && v.toByteArray().isNull())) {
    putTag(kTypedNull);
    putVarint(static_cast<quint64>(type));
    return;
  }
  switch (type) {
    case QMetaType::LongLong:
      AddInt(v.toLongLong());
      return;
    case QMetaType::Int:
      putTag(kInt);
      putVarint(Zigzag(v.toInt()));
      return;
    case QMetaType::Double:
      AddDouble(v.toDouble());
      return;
    case QMetaType::QString: {
      const QByteArray u = v.toString().toUtf8();
      AddText(u.constData(), static_cast<int>(u.size()));
      return;
    }
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      AddBlob(b.constData(), static_cast<int>(b.size()));
      return;
    }
    case QMetaType::Bool:
      putTag(v.toBool() ? kTrue : kFalse);
      return;
    case QMetaType::QDate:
      if (v.toDate().isValid()) {
        putTag(kDate);
        putVarint(Zigzag(v.toDate().toJulianDay()));
        return;
      }
      break;
    default:
      break;
  }
  putTag(kAside);
  putVarint(aside_.size());
  aside_.push_back(v);
}

void DbRowStore::EndRow() {
  const size_t chunk = chunks_.size() - 1;
  const size_t offset = static_cast<size_t>(rowStart_ - chunks_.back().data.get());
  rows_.push_back((static_cast<quint64>(chunk) << 32) | offset);
  rowStart_ = at_;
}

void DbRowStore::locate(int row) const {
  if (locatedRow_ == row) return;
  const quint64 where = rows_[static_cast<size_t>(row)];
  const char* p = chunks_[where >> 32].data.get() + (where & 0xffffffffu);
  cellAt_.resize(static_cast<size_t>(cells_));
  for (int c = 0; c < cells_; ++c) {
    cellAt_[c] = p;
    p = SkipCell(p);
  }
  locatedRow_ = row;
}

QVariant DbRowStore::decode(const char* p) const {
  const auto tag = static_cast<unsigned char>(*p++);
  quint64 n = 0;
  switch (tag) {
    case kTypedNull:
      ReadVarint(p, n);
      return QVariant(QMetaType(static_cast<int>(n)));
    case kLongLong:
      ReadVarint(p, n);
      return QVariant::fromValue<qlonglong>(Unzigzag(n));
    case kInt:
      ReadVarint(p, n);
      return QVariant(static_cast<int>(Unzigzag(n)));
    case kDouble: {
      double d;
      std::memcpy(&d, p, sizeof d);
      return QVariant(d);
    }
    case kText:
      p = ReadVarint(p, n);
      return QVariant(QString::fromUtf8(p, static_cast<qsizetype>(n)));
    case kBlob:
      p = ReadVarint(p, n);
      return QVariant(QByteArray(p, static_cast<qsizetype>(n)));
    case kDate:
      ReadVarint(p, n);
      return QVariant(QDate::fromJulianDay(Unzigzag(n)));
    case kFalse:
      return QVariant(false);
    case kTrue:
      return QVariant(true);
    case kAside:
      ReadVarint(p, n);
      return aside_[n];
    default:
      return QVariant();
  }
}

QVariant DbRowStore::Value(int row, int cell) const {
  locate(row);
  return decode(cellAt_[static_cast<size_t>(cell)]);
}

std::vector<QVariant> DbRowStore::RowValues(int row) const {
  locate(row);
  std::vector<QVariant> out;
  out.reserve(static_cast<size_t>(cells_));
  for (int c = 0; c < cells_; ++c) out.push_back(decode(cellAt_[c]));
  return out;
}

void DbRowStore::Replace(int row, const std::vector<QVariant>& values) {
  // The new bytes go at the end; the old ones stay unused until Clear (an
  // edited row is rare next to the rows read).
  BeginRow();
  for (const QVariant& v : values) AddValue(v);
  EndRow();
  rows_[static_cast<size_t>(row)] = rows_.back();
  rows_.pop_back();
  locatedRow_ = -1;
}

void DbRowStore::Remove(int row) {
  rows_.erase(rows_.begin() + row);
  locatedRow_ = -1;
}

void DbRowStore::Clear() {
  chunks_.clear();
  chunks_.shrink_to_fit();
  rows_.clear();
  rows_.shrink_to_fit();
  aside_.clear();
  aside_.shrink_to_fit();
  at_ = end_ = rowStart_ = nullptr;
  chunkBytes_ = 0;
  locatedRow_ = -1;
}

size_t DbRowStore::Bytes() const {
  size_t n = 0;
  for (const Chunk& c : chunks_) n += c.size;
  return n + rows_.size() * sizeof(quint64) + aside_.size() * sizeof(QVariant) +
         cellAt_.capacity() * sizeof(const char*);
}
