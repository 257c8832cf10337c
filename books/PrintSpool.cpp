// The print spool; see PrintSpool.h.
#include "books/PrintSpool.h"

#include <QDir>
#include <stdexcept>

#include "outside/Log.h"

namespace books {

namespace {

// Appended rows go to the file in chunks of this size; reading takes a
// window of the same size, which holds many printed pages of rows.
constexpr qsizetype kChunk = 256 * 1024;

// Writes n seven bits at a time, lowest first, with the high bit set on every byte but the last:
// 300 becomes 0xAC 0x02, and 0 still takes one byte. GetLength must read the same form.
void PutLength(QByteArray& out, quint64 n) {
  while (n >= 0x80) {
    out.append(static_cast<char>((n & 0x7f) | 0x80));
    n >>= 7;
  }
  out.append(static_cast<char>(n));
}

// Reads a length at `pos`; false when the bytes end first.
bool GetLength(const QByteArray& in, qsizetype& pos, quint64& n) {
  n = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (pos >= in.size()) return false;
    const auto b = static_cast<unsigned char>(in[pos++]);
    n |= static_cast<quint64>(b & 0x7f) << shift;
    if (!(b & 0x80)) return true;
  }
  // Ten groups of seven bits cover a quint64. A tenth byte that still says more follows is
  // refused, so damaged bytes cannot keep the loop going.
  return false;
}

PrintSpool::ReadHook& Hook() {
  static PrintSpool::ReadHook hook;
  return hook;
}

[[noreturn]] void Fail(const QString& text) {
  const std::runtime_error e(text.toStdString());
  Log::Failure(glBooks, e);
  throw e;
}

}  // namespace

void PrintSpool::SetReadHook(ReadHook hook) { Hook() = std::move(hook); }

PrintSpool::PrintSpool() : file_(QDir::tempPath() + QStringLiteral("/glbook-XXXXXX.spool")) {
  if (!file_.open()) Fail(QStringLiteral("打印临时文件不能建立：") + file_.errorString());
}

// A row is its cell count, then each cell's UTF-8 byte length and bytes: {"ab", ""} spools as 2,
// 2, a, b, 0, five bytes. end_ has to grow before Flush, which works out its write position from
// it.
void PrintSpool::Append(const QStringList& cells) {
  offsets_.push_back(end_);
  const qsizetype before = pending_.size();
  PutLength(pending_, static_cast<quint64>(cells.size()));
  for (const QString& c : cells) {
    const QByteArray bytes = c.toUtf8();
    PutLength(pending_, static_cast<quint64>(bytes.size()));
    pending_.append(bytes);
  }
  end_ += pending_.size() - before;
  if (pending_.size() >= kChunk) Flush();
}

void PrintSpool::Flush() const {
  if (pending_.isEmpty()) return;
  // The pending bytes are the tail of the spool: with end_ at 300000 and 40000 pending they belong
  // at 260000. The seek is needed because Load moves the position of the same file.
  const qint64 at = end_ - pending_.size();
  // Flushed through to the file, so that a full disk shows here and a read
  // finds every appended row.
  if (!file_.seek(at) || file_.write(pending_) != pending_.size() || !file_.flush())
    Fail(QStringLiteral("打印临时文件写入失败：") + file_.errorString());
  pending_.clear();
}

bool PrintSpool::Load(int row) const {
  if (row < 0 || row >= Rows()) return false;
  const qint64 from = offsets_[static_cast<size_t>(row)];
  const qint64 to = row + 1 < Rows() ? offsets_[static_cast<size_t>(row) + 1] : end_;
  if (windowStart_ < 0 || from < windowStart_ || to > windowStart_ + window_.size()) {
    try {
      Flush();
    } catch (const std::exception&) {
      return false;
    }
    if (Hook()) Hook()(file_.fileName());
    if (!file_.seek(from)) return false;
    // A row longer than kChunk is read whole, since the parsing below needs all its bytes in one
    // window.
    window_ = file_.read(qMax(kChunk, to - from));
    windowStart_ = from;
    if (window_.size() < to - from) {
      // A short window is forgotten, so that the next Load reads the file again.
      windowStart_ = -1;
      return false;
    }
  }
  qsizetype pos = from - windowStart_;
  quint64 count = 0;
  if (!GetLength(window_, pos, count)) return false;
  QStringList cells;
  cells.reserve(static_cast<qsizetype>(count));
  for (quint64 i = 0; i < count; ++i) {
    quint64 n = 0;
    if (!GetLength(window_, pos, n) || pos + static_cast<qsizetype>(n) > window_.size()) return false;
    cells.append(QString::fromUtf8(window_.constData() + pos, static_cast<qsizetype>(n)));
    pos += static_cast<qsizetype>(n);
  }
  // Replaced only once every cell has parsed, so a damaged row never leaves half its cells in the
  // cache.
  cached_ = std::move(cells);
  cachedRow_ = row;
  return true;
}

QString PrintSpool::Cell(int row, int col) const {
  if (row != cachedRow_ && !Load(row)) {
    // A row number outside the spool is no read failure. Of the real failures only the first is
    // logged, since a print asks for many cells.
    if (row >= 0 && row < Rows() && !readFailed_) {
      readFailed_ = true;
      Log::Failure(glBooks, std::runtime_error("print spool: a row cannot be read back: " +
                                               file_.errorString().toStdString()));
    }
    cachedRow_ = -1;
    return {};
  }
  return cached_.value(col);
}

bool SpoolSink::Row(const BookRow& row) {
  spool_.Append(cells_(row));
  if (keepGoing && spool_.Rows() % every_ == 0) return keepGoing(spool_.Rows());
  return true;
}

int PlanPeriod(const BookRow& row) {
  return row.kind == RowKind::Line || row.kind == RowKind::MonthTotal || row.kind == RowKind::YearTotal
             ? row.period
             : 0;
}

void LedgerSpoolSink::Add(const BookRow& row) {
  // Without a cell function an empty row is still spooled, so this ledger's rows in the spool and
  // periods_ advance together.
  spool_.Append(cells_ ? cells_(row) : QStringList());
  periods_.push_back(PlanPeriod(row));
}

bool LedgerSpoolSink::Row(const BookRow& row) {
  Add(row);
  return !keepGoing || Rows() % every_ != 0 || keepGoing();
}

}  // namespace books
