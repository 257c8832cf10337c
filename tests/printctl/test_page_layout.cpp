// Pagination on the layout model: one pixel stands for one millimetre, so the
// cases read like the paper they describe.
#include <gtest/gtest.h>

#include "printctl/PageLayout.h"
#include "printctl/PrintTypes.h"

namespace {

// Row 0 is the fixed header row, so the heights hold one entry more than there are data rows, and
// data rows are numbered from 1. With dataRows 0 only the header is left.
LayoutInput grid(int dataRows, int rowHeight, std::vector<int> widths, int printableW = 150,
                 int printableH = 1000) {
  LayoutInput in;
  in.printableWidth = printableW;
  in.printableHeight = printableH;
  in.colWidths = std::move(widths);
  in.fixedRows = 1;
  in.rowHeights.assign(dataRows + 1, rowHeight);
  return in;
}

// Collects the lines a page prints. This can be less than endRow - firstRow, since hidden rows may
// lie in the range without taking a line.
std::vector<int> rowsPerPage(const LayoutResult& r) {
  std::vector<int> out;
  for (const auto& v : r.vpages) out.push_back(v.rows);
  return out;
}

}  // namespace

struct RowCase {
  const char* name;
  int dataRows;
  int bodyRows;
  int hidden;  // rows of height 0, every fourth data row from the first
  bool delHidden;
  std::vector<int> expected;
};

class RowSplit : public ::testing::TestWithParam<RowCase> {};

// Checks the lines per page and also that the row ranges join without a gap or overlap, hidden
// rows included.
TEST_P(RowSplit, CutsRowsIntoVerticalPages) {
  const RowCase& c = GetParam();
  LayoutInput in = grid(c.dataRows, 5, {30, 30});
  in.bodyRows = c.bodyRows;
  in.delRowHeight0 = c.delHidden;
  // Hides rows 1, 5, 9 and so on; ten of them in 40 rows leave 30 visible. At 15 a page that is
  // {15, 15} when hidden rows are dropped and {15, 15, 10} when they still take a line.
  for (int k = 0, row = 1; k < c.hidden; ++k, row += 4) in.rowHeights[row] = 0;
  const LayoutResult r = PageLayout::Layout(in);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(rowsPerPage(r), c.expected);
  // Every grid row lies on exactly one page, in order.
  int next = 1;
  for (const auto& v : r.vpages) {
    // endRow is the first row after the page, so it must equal the next page's firstRow.
    EXPECT_EQ(v.firstRow, next);
    next = v.endRow;
  }
  // Catches rows lost at the end, which the loop alone would not notice.
  EXPECT_EQ(next, c.dataRows + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowSplit,
    ::testing::Values(RowCase{"hundred_by_thirty", 100, 30, 0, false, {30, 30, 30, 10}},
                      RowCase{"exact_multiple", 60, 30, 0, false, {30, 30}},
                      RowCase{"hidden_rows_take_no_line", 40, 15, 10, true, {15, 15}},
                      RowCase{"hidden_rows_kept_when_not_asked", 40, 15, 10, false, {15, 15, 10}},
                      RowCase{"one_short_page", 3, 30, 0, false, {3}}),
    [](const auto& info) { return std::string(info.param.name); });

// The height for rows is 1000 - 100 - 20 - 30 = 850. With a given row count the row height is
// derived from it; without one, the row height comes from the grid and the count is derived.
TEST(PageLayout, RowHeightFollowsRowsPerPage) {
  LayoutInput in = grid(10, 5, {30});
  in.printableHeight = 1000;
  in.titleHeight = 100;
  in.headerHeight = 20;
  in.tailHeight = 30;
  in.bodyRows = 30;
  // 850 / 30 = 28.33 -> 28, less one as 1000 is no multiple of 30.
  EXPECT_EQ(PageLayout::Layout(in).rowHeight, 27);
  in.bodyRows = 0;  // rows per page from the first visible data row
  // Row 1 is hidden, so its height of 0 must be passed over; row 2 with 17 then gives 50 rows a
  // page.
  in.rowHeights[1] = 0;
  in.rowHeights[2] = 17;
  const LayoutResult r = PageLayout::Layout(in);
  EXPECT_EQ(r.rowHeight, 17);
  EXPECT_EQ(r.rowsPerPage, 850 / 17);
}

struct ColumnCase {
  const char* name;
  std::vector<int> widths;
  int begin, end;
  int code;
  std::vector<std::vector<int>> pages;
};

class ColumnSplit : public ::testing::TestWithParam<ColumnCase> {};

// Pages are compared only when a split is expected; for a refusal just the code counts.
TEST_P(ColumnSplit, CutsColumnsIntoHorizontalPages) {
  const ColumnCase& c = GetParam();
  std::vector<std::vector<int>> pages;
  EXPECT_EQ(PageLayout::SplitColumns(c.widths, 150, c.begin, c.end, pages), c.code);
  if (c.code == 0) { EXPECT_EQ(pages, c.pages); }
}

// The paper is 150 wide. Widths {30, 50, 50, 50} with column 0 repeated: 30 + 50 + 50 = 130 fits,
// a further 50 makes 180, so column 3 moves on and page 2 is {0, 3}. A column that exactly fills
// what the block leaves is refused: 150 - 30 = 120 against a width of 120 gives 54.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnSplit,
    ::testing::Values(
        ColumnCase{"repeated_first_column", {30, 50, 50, 50}, 0, 0, 0, {{0, 1, 2}, {0, 3}}},
        ColumnCase{"no_block_fits", {30, 50, 50}, 0, -1, 0, {{0, 1, 2}}},
        ColumnCase{"no_block_splits", {60, 60, 60}, 0, -1, 0, {{0, 1}, {2}}},
        ColumnCase{"block_in_the_middle_keeps_grid_order", {40, 30, 40, 50}, 1, 1, 0, {{0, 1, 2}, {1, 3}}},
        ColumnCase{"column_as_wide_as_paper_less_block", {30, 50, 120}, 0, 0, 54, {}},
        ColumnCase{"block_and_next_column_too_wide", {100, 50}, 0, 0, 36, {}},
        // A block holding every column must not leave the report without pages.
        ColumnCase{"every_column_repeated", {30, 40}, 0, 1, 0, {{0, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Nine rows at three a page make three vertical pages, and 3 x 60 = 180 on 150 makes two
// horizontal ones. PageOf counts from 0 and answers {vertical, horizontal}: the page at index 3 is
// {0, 1} going down first and {1, 1} going across first.
TEST(PageLayout, PageOrderAcrossOrDown) {
  LayoutInput in = grid(9, 5, {60, 60, 60});
  in.bodyRows = 3;
  in.printOrient = enmrtpVertical;
  LayoutResult r = PageLayout::Layout(in);
  ASSERT_EQ(r.vpages.size(), 3u);
  ASSERT_EQ(r.hpages.size(), 2u);
  const std::vector<std::pair<int, int>> down{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
  const std::vector<std::pair<int, int>> across{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
  for (int p = 0; p < 6; ++p) EXPECT_EQ(r.PageOf(p), down[p]) << p;
  in.printOrient = enmrtpHorizontal;
  r = PageLayout::Layout(in);
  for (int p = 0; p < 6; ++p) EXPECT_EQ(r.PageOf(p), across[p]) << p;
  // Only column 2 is left for the second horizontal page.
  EXPECT_EQ(r.TableWidth(1, in.colWidths), 60);
}

TEST(PageLayout, RefusalsAsResultCodes) {
  LayoutInput in = grid(0, 5, {30});
  EXPECT_EQ(PageLayout::Layout(in).code, RtpCode::kNoDataRows);
  in = grid(5, 5, {30});
  in.overlay = true;
  in.fitRows = 0;
  in.bodyRows = 0;
  in.fitRowHeight = 8;
  // Overlay gets its row count from fitRows or bodyRows; with both at 0 there is none to lay out
  // by.
  EXPECT_EQ(PageLayout::Layout(in).code, RtpCode::kNoPrinter);
  in.fitRows = 20;
  const LayoutResult overlay = PageLayout::Layout(in);
  EXPECT_EQ(overlay.code, 0);
  // In overlay the row height is the one given, not one derived from the paper.
  EXPECT_EQ(overlay.rowHeight, 8);
  in.compressed = true;
  EXPECT_EQ(PageLayout::Layout(in).code, RtpCode::kOverlayCompressed);
  in = grid(5, 5, {30});
  in.titleHeight = 600;
  in.tailHeight = 400;
  // Title and tail use up 600 + 400 = 1000, the whole printable height.
  EXPECT_EQ(PageLayout::Layout(in).code, RtpCode::kPaperTooLow);
}

TEST(PageLayout, CompressedReportHasOneHorizontalPage) {
  LayoutInput in = grid(50, 5, {100, 100, 100});
  in.compressed = true;
  in.bodyRows = 20;
  const LayoutResult r = PageLayout::Layout(in);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.hpages, (std::vector<std::vector<int>>{{0, 1, 2}}));
  EXPECT_EQ(rowsPerPage(r), (std::vector<int>{20, 20, 10}));
  // 20 divides 1000 evenly, so nothing is taken off the quotient here.
  EXPECT_EQ(r.rowHeight, 1000 / 20);
}
