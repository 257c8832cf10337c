// The definition grids move a line up or down with its texts, colours and
// stored id, and lock cells with the grid's own lock colour.
#include <gtest/gtest.h>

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

}  // namespace
