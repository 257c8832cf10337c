// The editable grid's rows as its compact model keeps them: texts of any
// length and script read back as written, a load of many rows reaching the
// view at once, a sort carrying hidden rows and the cursor with their rows,
// and the model answering as a model must.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "outside/ui/EditGrid.h"

namespace {

class EditGridRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetHeaders({QStringLiteral("日期"), QStringLiteral("摘要"), QStringLiteral("金额")});
    tester = std::make_unique<QAbstractItemModelTester>(grid.model(),
                                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  QStringList column(int col) const {
    QStringList out;
    for (int r = 0; r < grid.rowCount(); ++r) out << grid.Text(r, col);
    return out;
  }
  EditGrid grid;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(EditGridRowsTest, TextsOfAnyLengthAndScriptReadBackAsWritten) {
  const QString longText = QString(300, QChar(0x8D26));  // 900 UTF-8 bytes: a two-byte length
  const struct {
    QStringList cells;
  } cases[] = {
      {{}},
      {{QStringLiteral("2025.03.05"), QStringLiteral("收到货款"), QStringLiteral("1,234.50")}},
      {{QString(), QString(), QStringLiteral("8.00")}},
      {{longText, QStringLiteral("a"), QString()}},
      {{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("beyond the columns")}},
  };
  for (const auto& c : cases) {
    const int row = grid.AddItem(c.cells);
    QStringList want = c.cells.mid(0, 3);
    while (want.size() < 3) want << QString();
    EXPECT_EQ(grid.RowTexts(row), want);
    EXPECT_EQ(grid.model()->index(row, 2).data().toString(), want[2]);
  }
  // Rewriting one cell leaves its neighbours.
  grid.SetText(1, 1, longText);
  grid.SetText(3, 0, QString());
  EXPECT_EQ(grid.RowTexts(1), (QStringList{"2025.03.05", longText, "1,234.50"}));
  EXPECT_EQ(grid.RowTexts(3), (QStringList{QString(), "a", QString()}));
  grid.SetText(0, 2, QStringLiteral("末"));
  EXPECT_EQ(grid.RowTexts(0), (QStringList{QString(), QString(), "末"}));
}

TEST_F(EditGridRowsTest, ALoadReachesTheViewAtOnceWithItsColoursAndRowData) {
  grid.AddItem({QStringLiteral("old")});
  const QColor locked(192, 255, 192);
  grid.AddLockColor(locked);
  int resets = 0, inserts = 0;
  QObject::connect(grid.model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
  QObject::connect(grid.model(), &QAbstractItemModel::rowsInserted, [&inserts] { ++inserts; });
  grid.BeginLoad();
  for (int i = 0; i < 1000; ++i) {
    const int row = grid.AddItem({QStringLiteral("2025.01.%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("第%1行").arg(i), QString::number(i)});
    grid.SetRowData(row, 5000 + i);
    if (i % 2) grid.SetCellColor(row, 2, locked);
  }
  grid.EndLoad();
  EXPECT_EQ(inserts, 0);
  EXPECT_EQ(resets, 2);  // the old rows dropped, the new ones shown
  ASSERT_EQ(grid.rowCount(), 1000);
  EXPECT_EQ(grid.Text(999, 1), QStringLiteral("第999行"));
  EXPECT_EQ(grid.RowData(999), 5999);
  EXPECT_TRUE(grid.IsCellLocked(999, 2));
  EXPECT_FALSE(grid.IsCellLocked(998, 2));
  EXPECT_FALSE(grid.IsCellLocked(999, 1));
  EXPECT_EQ(grid.CellColor(998, 2), QColor(Qt::white));
  EXPECT_EQ(grid.model()->index(999, 2).data(Qt::BackgroundRole).value<QColor>(), locked);
  EXPECT_EQ(grid.model()->index(999, 0).data(Qt::UserRole).toLongLong(), 5999);
  grid.setCurrentCell(10, 1);
  EXPECT_EQ(grid.currentRow(), 10);
  EXPECT_EQ(grid.selectedRanges().size(), 1);
}

TEST_F(EditGridRowsTest, ASortCarriesHiddenRowsAndTheCursorWithTheirRows) {
  for (const char* day : {"03", "01", "02", "01"}) {
    const int row = grid.AddItem({QStringLiteral("2025.01.") + QLatin1String(day), QLatin1String(day)});
    grid.SetRowData(row, row + 1);
  }
  grid.setRowHidden(0, true);  // the "03" line
  grid.setCurrentCell(2, 1);   // the "02" line
  grid.SortRows(0, 0);
  EXPECT_EQ(column(1), (QStringList{"01", "01", "02", "03"}));
  // Equal keys keep their order: the rows first added second and fourth.
  EXPECT_EQ(grid.RowData(0), 2);
  EXPECT_EQ(grid.RowData(1), 4);
  EXPECT_TRUE(grid.isRowHidden(3));
  EXPECT_FALSE(grid.isRowHidden(0));
  EXPECT_EQ(grid.currentRow(), 2);
  EXPECT_EQ(grid.currentColumn(), 1);
  grid.RemoveRow(0);
  EXPECT_EQ(column(1), (QStringList{"01", "02", "03"}));
}

}  // namespace
