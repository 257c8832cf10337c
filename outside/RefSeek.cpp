// The seek of the references; see RefSeek.h.
#include "outside/RefSeek.h"

#include <algorithm>
#include <climits>

namespace {
// Sorting and both searches in Find rely on this plain, case-sensitive comparison. In a
// locale-aware order, keys sharing a beginning need not stand together. The row number breaks
// ties, so equal keys keep list order.
bool Before(const QString& a, int ra, const QString& b, int rb) {
  const int c = QString::compare(a, b);
  return c < 0 || (c == 0 && ra < rb);
}
}  // namespace

RefSeek::RefSeek(const std::vector<QStringList>& rows, int columns) {
  columns = std::clamp(columns, 0, 2);
  entries_.reserve(rows.size() * size_t(columns));
  for (int c = 0; c < columns; ++c) {
    // Entries from `start` on belong to this column. They are sorted alone and then merged with
    // those of the column before, so a row can appear twice, once by code and once by name.
    const size_t start = entries_.size();
    for (size_t r = 0; r < rows.size(); ++r) {
      // A row too short for this column counts as having an empty key, and empty keys are not
      // indexed.
      const QString& key = c < rows[r].size() ? rows[r][c] : QString();
      if (!key.isEmpty()) entries_.push_back({key, int(r)});
    }
    // Lists come in code order mostly: a column already sorted is kept as it is.
    const auto less = [](const Entry& a, const Entry& b) { return Before(a.key, a.row, b.key, b.row); };
    if (!std::is_sorted(entries_.begin() + std::ptrdiff_t(start), entries_.end(), less))
      std::sort(entries_.begin() + std::ptrdiff_t(start), entries_.end(), less);
    if (start > 0)
      std::inplace_merge(entries_.begin(), entries_.begin() + std::ptrdiff_t(start), entries_.end(), less);
  }
  const size_t n = entries_.size();
  // The leaves are at n to 2n-1 and node i holds the smaller of nodes 2i and 2i+1; slot 0 is
  // unused. With n = 3, node 2 covers leaves 4 and 5, and node 1 covers node 2 and leaf 3. n need
  // not be a power of two.
  minRow_.assign(2 * n, INT_MAX);
  for (size_t i = 0; i < n; ++i) minRow_[n + i] = entries_[i].row;
  for (size_t i = n; i-- > 1;) minRow_[i] = std::min(minRow_[2 * i], minRow_[2 * i + 1]);
}

int RefSeek::firstRow(size_t from, size_t to) const {
  const size_t n = entries_.size();
  int best = INT_MAX;
  // Climbs from the leaves, taking a node whenever its parent would reach outside the range. For
  // rows {5, 2, 7, 1} and the range [1, 4), it starts at 5 and 8 and takes node 5 (row 2), then
  // node 3 (row 1), and answers 1.
  for (from += n, to += n; from < to; from /= 2, to /= 2) {
    if (from & 1) best = std::min(best, minRow_[from++]);
    if (to & 1) best = std::min(best, minRow_[--to]);
  }
  return best;
}

RefSeek::Match RefSeek::Find(const QString& text) const {
  if (text.isEmpty()) return {};
  const auto begin = entries_.begin();
  // Finds the first key not below the text. Keys that begin with the text follow from there
  // without a gap, because the text itself sorts before all its extensions.
  const auto from = std::partition_point(begin, entries_.end(),
                                         [&](const Entry& e) { return QString::compare(e.key, text) < 0; });
  // Equal keys sort by row, so the first equal entry is the first row.
  if (from != entries_.end() && from->key == text) return {from->row, true};
  const auto to =
      std::partition_point(from, entries_.end(), [&](const Entry& e) { return e.key.startsWith(text); });
  if (from == to) return {};
  // The range is in key order, so its first entry need not be the earliest row; hence the range
  // minimum.
  return {firstRow(size_t(from - begin), size_t(to - begin)), false};
}
