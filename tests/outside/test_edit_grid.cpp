// The editable grid as the windows drive it: typing through the cell check,
// the line check when the cursor leaves a changed line, Enter and Down at
// the end asking for rows, F2 for the reference, cells locked by colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "outside/ui/EditGrid.h"

namespace {

class EditGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetHeaders({QStringLiteral("摘要"), QStringLiteral("金额"), QStringLiteral("方向"), QStringLiteral("编码"),
                     QStringLiteral("科目")});
    grid.SetColFormat(0, 6, EditGrid::ColKind::Text);
    grid.SetColFormat(1, 12, EditGrid::ColKind::Number, 2);
    grid.SetColFormat(2, 4, EditGrid::ColKind::List);
    grid.SetColWidthTwips(3, 0);  // hidden code column
    grid.SetColFormat(4, 20, EditGrid::ColKind::Reference);
    grid.listFill = [](int, int) { return QStringList{QStringLiteral("借"), QStringLiteral("贷")}; };
    grid.resize(600, 300);
    grid.show();
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
  }

  // Types `text` into the cell and presses Enter (committed on the next
  // turn of the event loop, as the editor does it).
  void typeInto(int row, int col, const QString& text) {
    grid.setCurrentCell(row, col);
    grid.editItem(grid.item(row, col));
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(line, nullptr) << "no editor at " << row << "," << col;
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
    QApplication::processEvents();
  }

  EditGrid grid;
};

TEST_F(EditGridTest, TheCellCheckRewritesOrRefusesWhatIsTyped) {
  grid.AddItem({});
  QStringList seen;
  grid.cellCheck = [&seen](int row, int col, QString& text) {
    seen << QStringLiteral("%1,%2:%3").arg(row).arg(col).arg(text);
    if (text == QStringLiteral("x")) return false;
    text = text.toUpper();
    return true;
  };
  typeInto(0, 0, QStringLiteral("abc"));
  EXPECT_EQ(grid.Text(0, 0), QStringLiteral("ABC"));
  EXPECT_EQ(grid.PendingRow(), 0);
  // Enter moved on to the next editable cell.
  EXPECT_EQ(grid.currentColumn(), 1);

  grid.setCurrentCell(0, 0);
  grid.editItem(grid.item(0, 0));
  auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(line, nullptr);
  line->setText(QStringLiteral("x"));
  QTest::keyClick(line, Qt::Key_Return);
  QApplication::processEvents();
  // Refused: the cell keeps its text, the editor stays open with the typing.
  EXPECT_EQ(grid.Text(0, 0), QStringLiteral("ABC"));
  EXPECT_TRUE(grid.IsEditing());
  EXPECT_EQ(grid.EndEdit(), EditGrid::kRefused);
  line->setText(QStringLiteral("ok"));
  grid.rowCheck = [](int, int&) { return true; };
  EXPECT_EQ(grid.EndEdit(), EditGrid::kDone);
  EXPECT_EQ(grid.Text(0, 0), QStringLiteral("OK"));
  EXPECT_EQ(grid.PendingRow(), -1);
  EXPECT_EQ(seen.first(), QStringLiteral("0,0:abc"));
}

TEST_F(EditGridTest, ColumnFormatsLimitTheTyping) {
  grid.AddItem({});
  typeInto(0, 0, QStringLiteral("1234567890"));
  EXPECT_EQ(grid.Text(0, 0), QStringLiteral("123456"));  // six characters at most
  typeInto(0, 1, QStringLiteral("-12a.345"));
  EXPECT_EQ(grid.Text(0, 1), QStringLiteral("-12.34"));  // digits, sign, two places
  // A text put in from outside is held to the same rule.
  EXPECT_FALSE(grid.AcceptText(0, 1, QStringLiteral("1.2.3")));
  EXPECT_TRUE(grid.AcceptText(0, 1, QStringLiteral("7.5")));
  EXPECT_EQ(grid.Text(0, 1), QStringLiteral("7.5"));
}

TEST_F(EditGridTest, ListColumnsOfferWhatTheWindowFills) {
  grid.AddItem({});
  grid.setCurrentCell(0, 2);
  grid.editItem(grid.item(0, 2));
  auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(1), QStringLiteral("贷"));
  combo->setCurrentIndex(1);
  EXPECT_EQ(grid.EndEdit(), EditGrid::kDone);
  EXPECT_EQ(grid.Text(0, 2), QStringLiteral("贷"));
}

TEST_F(EditGridTest, LeavingAChangedLineRunsTheLineCheckWhichCanHoldTheCursor) {
  grid.AddItem({});
  grid.AddItem({});
  bool accept = false;
  int checks = 0;
  grid.rowCheck = [&](int row, int& errorCol) {
    ++checks;
    EXPECT_EQ(row, 0);
    errorCol = 4;
    return accept;
  };
  typeInto(0, 0, QStringLiteral("a"));
  grid.setCurrentCell(1, 0);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(grid.currentRow(), 0);
  EXPECT_EQ(grid.currentColumn(), 4);
  // Moving inside the line checks nothing.
  grid.setCurrentCell(0, 1);
  EXPECT_EQ(checks, 1);
  accept = true;
  grid.setCurrentCell(1, 0);
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(grid.currentRow(), 1);
  // An unchanged line leaves without a check.
  grid.setCurrentCell(0, 0);
  EXPECT_EQ(checks, 2);
}

TEST_F(EditGridTest, EnterAndDownOnTheLastLineAskForANewLine) {
  grid.AddItem({});
  int asked = 0;
  QObject::connect(&grid, &EditGrid::newRowRequest, [&] {
    ++asked;
    grid.AddRow();
  });
  grid.setCurrentCell(0, 4);
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(grid.rowCount(), 2);
  EXPECT_EQ(grid.currentRow(), 1);
  EXPECT_EQ(grid.currentColumn(), 0);
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(grid.currentRow(), 2);
  // Enter walks past the hidden code column.
  grid.setCurrentCell(0, 2);
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_EQ(grid.currentColumn(), 4);
}

TEST_F(EditGridTest, F2AsksForTheReferenceOfAReferenceColumnOnly) {
  grid.AddItem({});
  QList<QPair<int, int>> asked;
  QObject::connect(&grid, &EditGrid::cellReference, [&](int r, int c) { asked << qMakePair(r, c); });
  grid.setCurrentCell(0, 4);
  QTest::keyClick(&grid, Qt::Key_F2);
  // While typing as well.
  grid.editItem(grid.item(0, 4));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
  ASSERT_EQ(asked.size(), 2);
  EXPECT_EQ(asked[1], qMakePair(0, 4));
  grid.cellCheck = [](int, int, QString& text) {
    text = QStringLiteral("1001");
    return true;
  };
  EXPECT_TRUE(grid.AcceptText(0, 4, QStringLiteral("库存现金")));
  EXPECT_EQ(grid.Text(0, 4), QStringLiteral("1001"));
  EXPECT_FALSE(grid.IsEditing());
  // Column 0 is no reference: F2 edits.
  grid.setCurrentCell(0, 0);
  QTest::keyClick(&grid, Qt::Key_F2);
  EXPECT_EQ(asked.size(), 2);
  EXPECT_TRUE(grid.IsEditing());
}

TEST_F(EditGridTest, CellsOfALockColourAndReadOnlyColumnsAreNotEdited) {
  grid.AddItem({QStringLiteral("a")});
  grid.AddLockColor(QColor(0xE0, 0xE0, 0xE0));
  grid.SetCellColor(0, 0, QColor(0xE0, 0xE0, 0xE0));
  grid.SetCellColor(0, 1, Qt::yellow);
  EXPECT_TRUE(grid.IsCellLocked(0, 0));
  EXPECT_FALSE(grid.IsCellLocked(0, 1));
  grid.setCurrentCell(0, 0);
  grid.editItem(grid.item(0, 0));
  EXPECT_FALSE(grid.IsEditing());
  grid.setCurrentCell(0, 1);
  grid.editItem(grid.item(0, 1));
  EXPECT_TRUE(grid.IsEditing());
  grid.EndEdit();
  grid.SetColFormat(2, 0, EditGrid::ColKind::ReadOnly);
  grid.setCurrentCell(0, 2);
  grid.editItem(grid.item(0, 2));
  EXPECT_FALSE(grid.IsEditing());
  // A text from a reference window obeys the same rule as typing: a
  // reconciled (locked) line was once changed this way.
  EXPECT_FALSE(grid.AcceptText(0, 0, QStringLiteral("b")));
  EXPECT_FALSE(grid.AcceptText(0, 2, QStringLiteral("b")));
  EXPECT_EQ(grid.Text(0, 0), QStringLiteral("a"));
  EXPECT_TRUE(grid.AcceptText(0, 1, QStringLiteral("5")));
  // An entry row can start with a locked cell.
  const int row = grid.AddRow(QStringLiteral("x"), {QColor(), QColor(), QColor(), QColor(), QColor(0xE0, 0xE0, 0xE0)});
  EXPECT_EQ(grid.Text(row, 0), QStringLiteral("x"));
  EXPECT_FALSE(grid.IsCellLocked(row, 0));
  EXPECT_TRUE(grid.IsCellLocked(row, 4));
}

TEST_F(EditGridTest, RowsKeepTheirDataWhenInsertedRemovedAndSorted) {
  grid.AddItem({QStringLiteral("b"), QStringLiteral("2")});
  grid.AddItem({QStringLiteral("a"), QStringLiteral("9")});
  grid.SetRowData(0, 20);
  grid.SetRowData(1, 10);
  grid.AddItem({QStringLiteral("c")}, 0);
  grid.SetRowData(0, 30);
  grid.SortRows(0, 0);
  EXPECT_EQ(grid.Text(0, 0), QStringLiteral("a"));
  EXPECT_EQ(grid.RowData(0), 10);
  EXPECT_EQ(grid.RowData(2), 30);
  EXPECT_EQ(grid.RowTexts(1), (QStringList{QStringLiteral("b"), QStringLiteral("2"), {}, {}, {}}));
  grid.RemoveRow(0);
  EXPECT_EQ(grid.RowData(0), 20);
  grid.Clear();
  EXPECT_EQ(grid.rowCount(), 0);
}

TEST_F(EditGridTest, RemovingLinesMovesThePendingLineWithItsText) {
  grid.AddItem({});
  grid.AddItem({});
  typeInto(1, 0, QStringLiteral("x"));
  ASSERT_EQ(grid.PendingRow(), 1);
  grid.RemoveRow(0);
  EXPECT_EQ(grid.PendingRow(), 0);
  grid.AddItem({}, 0);
  EXPECT_EQ(grid.PendingRow(), 1);
  grid.RemoveRow(1);
  EXPECT_EQ(grid.PendingRow(), -1);
}

}  // namespace
