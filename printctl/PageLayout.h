// Pagination of a grid report in printer pixels: rows per page, the cut of
// rows into vertical pages and of columns into horizontal pages, and the page
// order. Pure computation, so that tests can check where every cell lands.
#pragma once

#include <utility>
#include <vector>

struct LayoutInput {
  int printableWidth = 0;   // pixels
  int printableHeight = 0;  // pixels
  int titleHeight = 0;
  int headerHeight = 0;
  int tailHeight = 0;
  std::vector<int> colWidths;   // pixels, in grid column order
  std::vector<int> rowHeights;  // pixels, every grid row (fixed rows included); 0 = hidden
  int fixedRows = 0;
  int bodyRows = 0;  // rows per page; 0 derives them from the first visible row
  // The least height of a derived row (pixels): a line of the body font.
  int minRowHeight = 0;
  bool delRowHeight0 = false;
  int repeatBegin = 0;
  int repeatEnd = -1;   // below repeatBegin: no repeated block
  int printOrient = 1;  // 0 across first, 1 down first
  bool compressed = false;
  // Overlay printing on pre-printed paper: fixed rows per page and row height.
  bool overlay = false;
  int fitRows = 0;
  int fitRowHeight = 0;  // pixels
};

struct VerticalPage {
  int firstRow = 0;  // grid row
  int endRow = 0;    // grid row after the last one of the page
  int rows = 0;      // rows that take a line
};

struct LayoutResult {
  int code = 0;  // result code of the control; 0 success
  int rowHeight = 0;
  int rowsPerPage = 0;
  int dataRows = 0;
  std::vector<VerticalPage> vpages;
  std::vector<std::vector<int>> hpages;  // grid columns of each horizontal page, grid order
  int totalWidth = 0;
  int printOrient = 1;

  int PageCount() const { return static_cast<int>(vpages.size() * hpages.size()); }
  // (vertical page, horizontal page) of page index p (0-based).
  std::pair<int, int> PageOf(int p) const;
  int TableWidth(int h, const std::vector<int>& colWidths) const;
};

namespace PageLayout {
LayoutResult Layout(const LayoutInput& in);
// Columns into horizontal pages; answers 0, 36 or 54.
int SplitColumns(const std::vector<int>& widths, int printableWidth, int repeatBegin, int repeatEnd,
                 std::vector<std::vector<int>>& pages);
// Rows into vertical pages of `perPage` counted rows each.
std::vector<VerticalPage> SplitRows(const std::vector<int>& rowHeights, int fixedRows, int perPage,
                                    bool delRowHeight0);
}  // namespace PageLayout
