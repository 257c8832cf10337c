// Pagination of a grid report; see PageLayout.h.
#include "printctl/PageLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "printctl/PrintTypes.h"

// Divides a grid report into pages: columns into horizontal pages, body rows into vertical ones,
// and the sheets are their combinations. Layout checks its input, fixes row height and rows per
// page, then calls SplitColumns and SplitRows; on a failure it returns at once with a code in the
// result. PageOf turns a 0-based sheet number into the pair (vertical, horizontal): with V = 2 and
// H = 3, sheet 4 is (1, 1) in horizontal order and (0, 2) otherwise.
std::pair<int, int> LayoutResult::PageOf(int p) const {
  const int V = static_cast<int>(vpages.size());
  const int H = static_cast<int>(hpages.size());
  if (V == 0 || H == 0) return {0, 0};
  if (printOrient == enmrtpHorizontal) return {p / H, p % H};
  return {p % V, p / V};
}

int LayoutResult::TableWidth(int h, const std::vector<int>& colWidths) const {
  int w = 0;
  if (h < 0 || h >= static_cast<int>(hpages.size())) return 0;
  for (int c : hpages[h]) w += colWidths[c];
  return w;
}

namespace PageLayout {

// Example: widths 300, 500, 500, 500 with P = 1300 and column 0 repeated give the pages {0, 1, 2}
// and {0, 3}; the first is filled exactly.
int SplitColumns(const std::vector<int>& widths, int P, int begin, int end,
                 std::vector<std::vector<int>>& pages) {
  pages.clear();
  const int n = static_cast<int>(widths.size());
  const bool block = end >= begin && begin >= 0;
  auto inBlock = [&](int c) { return block && c >= begin && c <= end; };
  int B = 0;
  std::vector<int> repeated, others;
  for (int c = 0; c < n; ++c) {
    if (inBlock(c)) {
      B += widths[c];
      repeated.push_back(c);
    } else {
      others.push_back(c);
    }
  }
  // The first column after the block (the begin column without a block).
  const int next = block ? end + 1 : begin;
  const int nextWidth = (next >= 0 && next < n) ? widths[next] : 0;
  // The column after the block must fit beside it with room to spare; an exact fit is refused.
  if (B + nextWidth >= P) return RtpCode::kRepeatTooWide;
  if (others.empty()) {
    // Every column repeats: one page holding the block alone.
    pages.push_back(repeated);
    return 0;
  }
  std::vector<std::vector<int>> groups(1);
  int w = 0;
  for (size_t i = 0; i < others.size();) {
    const int c = widths[others[i]];
    if (c + B >= P) return RtpCode::kColumnTooWide;
    if (B + w + c > P) {
      groups.emplace_back();
      w = 0;
      // The same column is tried again on the new page. It fits there because the test above has
      // assured c + B < P, so the loop cannot hang.
      continue;
    }
    groups.back().push_back(others[i]);
    w += c;
    ++i;
  }
  for (auto& g : groups) {
    std::vector<int> cols = repeated;
    cols.insert(cols.end(), g.begin(), g.end());
    // The block may stand behind other columns, so sorting restores the grid's order.
    std::sort(cols.begin(), cols.end());
    pages.push_back(std::move(cols));
  }
  return 0;
}

// endRow is exclusive, and skipped rows lie inside a page's range without counting in its rows.
// With one fixed row, body heights 5, 0, 5, 5, 0, delRowHeight0 set and perPage 2, the pages hold
// rows 1 to 3 and 4 to 5.
std::vector<VerticalPage> SplitRows(const std::vector<int>& heights, int fixedRows, int perPage,
                                    bool delRowHeight0) {
  std::vector<VerticalPage> pages;
  if (perPage < 1) return pages;
  const int rows = static_cast<int>(heights.size());
  VerticalPage cur{fixedRows, fixedRows, 0};
  for (int r = fixedRows; r < rows; ++r) {
    cur.endRow = r + 1;
    if (delRowHeight0 && heights[r] == 0) continue;
    if (++cur.rows == perPage) {
      pages.push_back(cur);
      cur = VerticalPage{r + 1, r + 1, 0};
    }
  }
  if (cur.rows > 0) {
    cur.endRow = rows;
    pages.push_back(cur);
  } else if (!pages.empty()) {
    pages.back().endRow = rows;  // trailing hidden rows stay on the last page
  }
  return pages;
}

LayoutResult Layout(const LayoutInput& in) {
  LayoutResult r;
  r.printOrient = in.printOrient;
  r.totalWidth = std::accumulate(in.colWidths.begin(), in.colWidths.end(), 0);
  const int rows = static_cast<int>(in.rowHeights.size());
  for (int i = in.fixedRows; i < rows; ++i) {
    if (!in.delRowHeight0 || in.rowHeights[i] != 0) ++r.dataRows;
  }
  if (r.dataRows <= 0) {
    r.code = RtpCode::kNoDataRows;
    return r;
  }
  if (in.overlay && in.compressed) {
    r.code = RtpCode::kOverlayCompressed;
    return r;
  }
  const int available = in.printableHeight - in.titleHeight - in.headerHeight - in.tailHeight;
  if (available <= 0) {
    r.code = RtpCode::kPaperTooLow;
    return r;
  }
  int R = in.bodyRows;
  if (in.overlay) {
    R = in.fitRows >= 1 ? in.fitRows : in.bodyRows;
    if (R < 1 || in.fitRowHeight < 1) {
      r.code = RtpCode::kNoPrinter;
      return r;
    }
    r.rowHeight = in.fitRowHeight;
  } else if (R > 0) {
    if (in.compressed) {
      // Rounds down, so R rows never exceed the available height: 1000 / 30 gives 33.
      r.rowHeight = available / R;
    } else {
      r.rowHeight = static_cast<int>(std::lround(static_cast<double>(available) / R));
      if (in.printableHeight % R != 0) r.rowHeight -= 1;
    }
  } else {
    r.rowHeight = 50;
    for (int i = in.fixedRows; i < rows; ++i) {
      if (in.rowHeights[i] != 0) {
        r.rowHeight = in.rowHeights[i];
        break;
      }
    }
    r.rowHeight = std::max(r.rowHeight, in.minRowHeight);
    // A row height above the available height makes R 0, which the next test reports as
    // kPaperTooLow.
    R = available / r.rowHeight;
  }
  if (R < 1 || r.rowHeight < 1) {
    r.code = RtpCode::kPaperTooLow;
    return r;
  }
  r.rowsPerPage = R;
  // Compressed output puts all columns on one page, with no width test here.
  if (in.compressed) {
    std::vector<int> all(in.colWidths.size());
    std::iota(all.begin(), all.end(), 0);
    r.hpages.push_back(all);
  } else {
    r.code = SplitColumns(in.colWidths, in.printableWidth, in.repeatBegin, in.repeatEnd, r.hpages);
    if (r.code != 0) return r;
  }
  r.vpages = SplitRows(in.rowHeights, in.fixedRows, R, in.delRowHeight0);
  return r;
}

}  // namespace PageLayout
