// The definition grids move a line up or down with its texts, colours and
// stored id, and lock cells with the grid's own lock colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>

#include "outside/ui/EditGrid.h"

namespace {

TEST(EditGridMoves, ARowMovesWithItsCellsColoursAndId) {
  EditGrid grid;
  grid.SetHeaders({QStringLiteral("栏目"), QStringLiteral("科目")});
  const QColor locked(0xE0, 0xE0, 0xE0);
  grid.AddLockColor(locked);
  EXPECT_EQ(grid.LockedColor(0), locked);
  EXPECT_FALSE(grid.LockedColor(1).isValid());
  for (int i = 0; i < 4; ++i) {
    const int r = grid.AddItem(
        {QStringLiteral("第%1栏").arg(i + 1), QStringLiteral("6602%1").arg(i + 1, 2, 10, QLatin1Char('0'))});
    grid.SetRowData(r, 100 + i);
  }
  grid.SetCellColor(0, 1, grid.LockedColor());
  const struct {
    int row, to;
    QStringList order;
  } moves[] = {
      {0, 2, {"第2栏", "第3栏", "第1栏", "第4栏"}},
      {3, 0, {"第4栏", "第2栏", "第3栏", "第1栏"}},
      {1, 1, {"第4栏", "第2栏", "第3栏", "第1栏"}},  // in place
      {5, 0, {"第4栏", "第2栏", "第3栏", "第1栏"}},  // outside the rows
  };
  for (const auto& m : moves) {
    grid.SetRowPosition(m.row, m.to);
    QStringList got;
    for (int r = 0; r < grid.rowCount(); ++r) got << grid.Text(r, 0);
    EXPECT_EQ(got, m.order) << m.row << "->" << m.to;
  }
  // The first line went to the end with its id and its locked cell.
  EXPECT_EQ(grid.RowData(3), 100);
  EXPECT_EQ(grid.Text(3, 1), QStringLiteral("660201"));
  EXPECT_TRUE(grid.IsCellLocked(3, 1));
  EXPECT_FALSE(grid.IsCellLocked(0, 1));
  grid.SetHighlightColor(QColor(Qt::yellow));
  EXPECT_EQ(grid.palette().color(QPalette::Highlight), QColor(Qt::yellow));
}

// The selected text stays readable on whatever highlight a window gives
// the grid: dark on a light one, white on a dark one, as set in the palette
// and as painted.
TEST(EditGridMoves, SelectedTextIsReadableOnTheHighlightGiven) {
  struct Case {
    QColor highlight;
    bool darkText;
  };
  for (const Case& c : {Case{QColor(255, 255, 254), true}, Case{QColor(Qt::yellow), true},
                        Case{QColor(200, 230, 255), true}, Case{QColor(0, 0, 128), false},
                        Case{QColor(48, 140, 198), false}, Case{QColor(Qt::black), false}}) {
    EditGrid grid;
    grid.SetHeaders({QStringLiteral("编码"), QStringLiteral("名称")});
    grid.AddItem({QStringLiteral("888888"), QStringLiteral("管理费用")});
    grid.AddItem({QStringLiteral("1"), QStringLiteral("2")});
    grid.SetHighlightColor(c.highlight);
    const QColor expected = c.darkText ? QColor(Qt::black) : QColor(Qt::white);
    for (const auto group : {QPalette::Active, QPalette::Inactive})
      EXPECT_EQ(grid.palette().color(group, QPalette::HighlightedText), expected) << c.highlight.name().toStdString();
    // The cell selected, the current cell elsewhere so that no focus frame
    // is drawn on it.
    grid.resize(400, 200);
    grid.show();
    grid.setCurrentCell(1, 1);
    grid.selectionModel()->select(grid.model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    QApplication::processEvents();
    const QImage image = grid.viewport()->grab().toImage();
    const QRect cell = grid.visualRect(grid.model()->index(0, 0)).adjusted(3, 3, -3, -3);
    int text = 0;
    const int background = qGray(c.highlight.rgb());
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x <= cell.right(); ++x) {
        const int g = qGray(image.pixel(x, y));
        // A text pixel stands out from the highlight towards the expected colour.
        if (c.darkText ? g < background - 100 : g > background + 60) ++text;
      }
    EXPECT_GT(text, 8) << c.highlight.name().toStdString() << " paints its selected text readably";
  }
}

}  // namespace
