// The report grid as the ledger windows drive it: heading rows and joined
// heading cells, rows appended from tab-separated texts, hidden columns and
// rows, alignment kinds, the clear-to-headings sequence, and the window's
// answers to the column, cell-text and cell-colour queries respected.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "outside/ui/ReVivo.h"
#include "support/TestPaths.h"

namespace {

// Each test gets a fresh five-column grid with two heading rows, because gtest builds a new
// fixture per test. SetUp leaves the heading 金额 spanning columns 3 and 4 of row 0, with 借方 and 贷方
// single beneath it, and columns 0 to 2 each joined over both heading rows. Data therefore starts
// at row 2.
class ReVivoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetCols(5);
    grid.SetFixedRows(2);
    const QStringList top = {"日期", "凭证号", "摘要", "金额", "金额"};
    const QStringList second = {"日期", "凭证号", "摘要", "借方", "贷方"};
    for (int c = 0; c < 5; ++c) {
      grid.SetTextMatrix(0, c, top[c]);
      grid.SetTextMatrix(1, c, second[c]);
    }
    grid.SetJoinCells(0, 3, 0, 4, true);
    for (int c = 0; c < 3; ++c) grid.SetJoinCells(0, c, 1, c, true);
    grid.resize(640, 300);
    grid.show();
    // Cell rectangles, mouse events and grabs need a window that is laid out and showing. A failed
    // ASSERT in SetUp also keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  }

  // The rectangle is in viewport coordinates, so it fits mouse events sent to the viewport and
  // pixels of a viewport grab, not those of the whole widget.
  QRect CellRect(int row, int col) { return grid.visualRect(grid.model()->index(row, col)); }

  ReVivo grid;
};

TEST_F(ReVivoTest, RowsComeFromTabTextsAndClearingKeepsTheHeadings) {
  const struct {
    QString text;
    QStringList cells;
  } cases[] = {
      {"01.05\t收-1\t收货款\t300.00\t", {"01.05", "收-1", "收货款", "300.00", ""}},
      {"01.10\t\t购材料", {"01.10", "", "购材料", "", ""}},  // missing trailing cells stay empty
      {"1\t2\t3\t4\t5\t6\t7", {"1", "2", "3", "4", "5"}},    // cells beyond the columns are dropped
      {"", {"", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    // AddItem returns the index of the new row, so the four cases land in rows 2 to 5 and Rows()
    // ends at 6.
    const int row = grid.AddItem(c.text);
    QStringList got;
    for (int col = 0; col < grid.Cols(); ++col) got << grid.TextMatrix(row, col);
    EXPECT_EQ(got, c.cells) << c.text.toStdString();
  }
  EXPECT_EQ(grid.Rows(), 6);
  EXPECT_TRUE(grid.HasDataRows());
  // Rows in the order appended, after the two headings.
  EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("收货款"));
  EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("购材料"));

  // The argument becomes the fixed column count, while heading texts and joins must survive the
  // clearing.
  grid.ClearToHeadings(3);
  EXPECT_EQ(grid.Rows(), 2);
  EXPECT_EQ(grid.FixedRows(), 2);
  EXPECT_EQ(grid.FixedCols(), 3);
  EXPECT_FALSE(grid.HasDataRows());
  EXPECT_EQ(grid.TextMatrix(1, 4), QStringLiteral("贷方"));
  EXPECT_EQ(grid.JoinedCols(0, 3), 2);
  // Setting Rows to the heading count drops the data rows too.
  grid.AddItem(QStringLiteral("a\tb"));
  grid.SetRows(grid.FixedRows());
  EXPECT_EQ(grid.Rows(), 2);
  EXPECT_EQ(grid.TextMatrix(5, 0), QString()) << "a cell outside the grid is empty";
}

TEST_F(ReVivoTest, JoinedHeadingCellsJoinAndSplit) {
  EXPECT_EQ(grid.JoinedRows(0, 0), 2);
  EXPECT_EQ(grid.JoinedCols(0, 3), 2);
  // The steps share one grid, so each expectation includes what earlier steps left and their order
  // matters. The block given as (1,4) to (0,3) must end up anchored at its top left cell (0,3)
  // with a span of 2 by 2, which the last two steps then leave alone.
  const struct {
    const char* what;
    int r1, c1, r2, c2;
    bool join;
    int rows03, cols03, rows01;
  } steps[] = {
      {"splitting cells that are not joined does nothing", 1, 3, 1, 4, false, 1, 2, 2},
      {"splitting the joined pair", 0, 3, 0, 4, false, 1, 1, 2},
      {"joining a block given backwards", 1, 4, 0, 3, true, 2, 2, 2},
      {"a rectangle outside the grid is ignored", 0, 3, 0, 9, false, 2, 2, 2},
      {"splitting a column heading", 0, 1, 1, 1, false, 2, 2, 1},
  };
  for (const auto& s : steps) {
    grid.MergeRange(s.r1, s.c1, s.r2, s.c2, s.join);
    EXPECT_EQ(grid.JoinedRows(0, 3), s.rows03) << s.what;
    EXPECT_EQ(grid.JoinedCols(0, 3), s.cols03) << s.what;
    EXPECT_EQ(grid.JoinedRows(0, 1), s.rows01) << s.what;
  }
}

TEST_F(ReVivoTest, WidthsAlignmentsAndRowHeightsAsSet) {
  for (int i = 0; i < 3; ++i) grid.AddItem(QStringLiteral("01.0%1\t收-%1\t摘要\t100.00\t借").arg(i + 1));
  // Widths are in twips, 1440 to the inch. Zero hides the column, and a later non-zero width must
  // show it again.
  grid.SetColWidth(1, 0);
  grid.SetColWidth(2, 2880);
  EXPECT_EQ(grid.ColWidth(1), 0);
  EXPECT_TRUE(grid.isColumnHidden(1));
  EXPECT_EQ(grid.ColWidth(2), 2880);
  grid.SetColWidth(1, 720);
  EXPECT_FALSE(grid.isColumnHidden(1));
  EXPECT_EQ(grid.ColWidth(1), 720);
  // A direction column of 300 twips shows its heading 方向 whole on screen
  // and keeps the width asked for.
  grid.SetTextMatrix(1, 4, QStringLiteral("方向"));
  // At 96 dpi 300 twips are only 20 pixels, too narrow for the heading. The section on screen is
  // widened, so ColWidth must answer with the width asked for rather than one worked back from the
  // section.
  grid.SetColWidth(4, 300);
  EXPECT_EQ(grid.ColWidth(4), 300);
  QFont bold = grid.font();
  bold.setBold(true);
  EXPECT_GE(grid.columnWidth(4), QFontMetrics(bold).horizontalAdvance(QStringLiteral("方向")) + 12);

  const struct {
    int col, kind;
    Qt::Alignment want;
  } kinds[] = {{2, ReVivo::kAlignText, Qt::AlignLeft},
               {3, ReVivo::kAlignNumber, Qt::AlignRight},
               {4, ReVivo::kAlignDirection, Qt::AlignHCenter}};
  for (const auto& k : kinds) grid.SetColAlignment(k.col, k.kind);
  // This row becomes row 5, added after the alignments were set. Checking rows 2 and 5 covers both
  // existing rows and later ones.
  grid.AddItem(QStringLiteral("01.09\t收-9\t后加\t1.00\t贷"));
  for (const auto& k : kinds) {
    EXPECT_EQ(grid.ColAlignment(k.col), k.kind);
    for (int row : {2, 5}) {
      const auto got = Qt::Alignment(grid.item(row, k.col)->textAlignment()) & Qt::AlignHorizontal_Mask;
      EXPECT_EQ(got, k.want) << "row " << row << " col " << k.col;
    }
    const auto head = Qt::Alignment(grid.item(1, k.col)->textAlignment()) & Qt::AlignHorizontal_Mask;
    EXPECT_EQ(head, Qt::AlignHCenter) << "headings stay centred";
  }

  grid.SetRowHeight(3, 0);
  EXPECT_TRUE(grid.isRowHidden(3));
  EXPECT_EQ(grid.RowHeight(3), 0);
  grid.SetRowHeight(3, 300);
  EXPECT_FALSE(grid.isRowHidden(3));
  // Heights pass through whole pixels, and one pixel is 15 twips at 96 dpi, so the result may
  // differ slightly from 300.
  EXPECT_NEAR(grid.RowHeight(3), 300, 20);
}

TEST_F(ReVivoTest, TheWindowsAnswersDecideTextColourAndColumnWidths) {
  for (int i = 0; i < 3; ++i) grid.AddItem(QStringLiteral("01.0%1\t收-%1\t摘要\t100.00\t").arg(i + 1));
  grid.AddItem(QStringLiteral("\t\t本月合计\t300.00\t"));
  // The windows paint the headings white, the total row yellow, and blank
  // the amounts of a hidden book format.
  QObject::connect(&grid, &ReVivo::cellColorQuery, [](int row, int, const QString&, QColor* color) {
    if (row < 2) *color = Qt::white;
  });
  // Both colour slots run for each query, so each writes only for its own cells and leaves the
  // other's answer standing. Cell (4,3) is matched by neither and shows the grid's own white.
  QObject::connect(&grid, &ReVivo::cellColorQuery, [](int row, int col, const QString&, QColor* color) {
    if (row == 5 && col >= 2) *color = QColor(255, 255, 0);
  });
  QObject::connect(&grid, &ReVivo::cellTextQuery, [](int row, int col, QString* text) {
    // The pointer arrives holding the stored text, which is why the slot can test for empty.
    // Writing through it changes only what is shown.
    if (row >= 2 && col == 4 && text->isEmpty()) *text = QStringLiteral("平");
  });
  QObject::connect(&grid, &ReVivo::columnQuery, [](int col, bool* allowed) { *allowed = col != 3; });

  EXPECT_EQ(grid.ShownText(2, 4), QStringLiteral("平"));
  EXPECT_EQ(grid.TextMatrix(2, 4), QString()) << "the stored text stays";
  EXPECT_EQ(grid.ShownColor(0, 0), QColor(Qt::white));
  EXPECT_EQ(grid.ShownColor(5, 3), QColor(255, 255, 0));
  EXPECT_EQ(grid.ShownColor(4, 3), QColor(Qt::white));
  EXPECT_FALSE(grid.ColumnAllowed(3));

  // Painting asks the same questions.
  grid.viewport()->repaint();
  const QImage shot = grid.viewport()->grab().toImage();
  const QRect total = CellRect(5, 3);
  // Two pixels in from the corner lies inside the cell's background, clear of its edge.
  EXPECT_EQ(QColor(shot.pixel(total.left() + 2, total.top() + 2)), QColor(255, 255, 0));
  const QDir artifacts(TestPaths::DefaultArtifacts());
  if (QDir().mkpath(artifacts.path()))
    grid.grab().save(artifacts.filePath(QStringLiteral("revivo_grid.png")));

  // A width the window refuses goes back; an allowed one is kept.
  const int before = grid.columnWidth(3);
  // Column 3 is the one the columnQuery slot refuses, so this resize must be undone.
  grid.horizontalHeader()->resizeSection(3, before + 60);
  EXPECT_EQ(grid.columnWidth(3), before);
  grid.horizontalHeader()->resizeSection(2, 150);
  EXPECT_EQ(grid.columnWidth(2), 150);
  // A resize on screen must update the stored twips too: 150 pixels at 96 dpi give 2250. The
  // tolerance absorbs rounding.
  EXPECT_NEAR(grid.ColWidth(2), 150 * 1440 / grid.logicalDpiX(), 1);
}

TEST_F(ReVivoTest, MouseAndFillEventsReachTheWindow) {
  grid.AddItem(QStringLiteral("01.05\t收-1\t收货款\t300.00\t"));
  QSignalSpy activated(&grid, &ReVivo::cellActivated);
  QSignalSpy right(&grid, &ReVivo::rightClicked);
  QSignalSpy fill(&grid, &ReVivo::fillRequested);
  const QPoint at = CellRect(2, 2).center();
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
  // The count must be exactly one, so the plain presses within a double click must not activate
  // the cell as well. ASSERT also guards the indexing below.
  ASSERT_EQ(activated.count(), 1);
  EXPECT_EQ(activated[0][0].toInt(), 2);
  EXPECT_EQ(activated[0][1].toInt(), 2);
  // Clicking another column than before shows that the signal reports the cell under the mouse,
  // not the one last activated.
  QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, CellRect(2, 3).center());
  ASSERT_EQ(right.count(), 1);
  EXPECT_EQ(right[0][0].toInt(), 2);
  EXPECT_EQ(right[0][1].toInt(), 3);
  grid.RequestFill();
  EXPECT_EQ(fill.count(), 1);
  grid.SetRow(2);
  EXPECT_EQ(grid.Row(), 2);
  grid.SetRedraw(false);
  EXPECT_FALSE(grid.Redraw());
  grid.SetRedraw(true);
  EXPECT_TRUE(grid.updatesEnabled());
}

}  // namespace
