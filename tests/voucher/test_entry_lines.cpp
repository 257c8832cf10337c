// The entry window's line commands: the account reference of the 科目名称
// cell, and 删除分录 with its question, its colouring and its refusals.
#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "EntryWindowDriver.h"
#include "outside/ui/RefListDialog.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmPz.h"

namespace {

class EntryLinesTest : public EntryWindowDriver {
 protected:
  void SetUp() override {
    EntryWindowDriver::SetUp();
    OpenWindow();
  }
};

// F2 in the account cell did nothing: a newcomer who does not know the
// codes was stuck on the first line.
TEST_F(EntryLinesTest, F2OnTheAccountCellPicksFromTheChart) {
  typeHead();
  typeCell(QStringLiteral("提现"));
  enter();
  ASSERT_EQ(bill()->Col(), PZBill::ColAccount);

  // Cancelled: the cell keeps what was typed.
  typeCell(QStringLiteral("100"));
  QString title;
  int offered = 0;
  auto modal = WhenModal([&](QWidget* w) {
    auto* list = qobject_cast<RefListDialog*>(w);
    ASSERT_NE(list, nullptr);
    title = list->windowTitle();
    offered = list->RowCount();
    list->reject();
  });
  key(Qt::Key_F2);
  EXPECT_EQ(title, QStringLiteral("科目参照"));
  EXPECT_EQ(offered, Count(QStringLiteral("SELECT COUNT(*) FROM code")));
  EXPECT_EQ(editor->text(), QStringLiteral("100"));

  // Chosen: its code goes into the cell and the line goes on as if typed.
  modal = WhenModal([](QWidget* w) {
    auto* list = qobject_cast<RefListDialog*>(w);
    ASSERT_NE(list, nullptr);
    for (int r = 0; r < list->RowCount(); ++r)
      if (list->Text(r, 0) == QLatin1String("6001")) list->SetCurrentRow(r);
    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  });
  key(Qt::Key_F2);
  QApplication::setActiveWindow(window.get());
  EXPECT_EQ(editor->text().trimmed(), QStringLiteral("6001"));
  enter();
  EXPECT_NE(bill()->Col(), PZBill::ColAccount);
  EXPECT_TRUE(bill()->AccountText(0).contains(QStringLiteral("主营业务收入")))
      << bill()->AccountText(0).toStdString();
}

// 删除分录 deleted a line at once, without asking.
TEST_F(EntryLinesTest, DeletingAnEntryAsksWithTheLineInRedAndNoKeepsIt) {
  typeHead();
  typeLine(QStringLiteral("提现"), QStringLiteral("1001"), QStringLiteral("500"), {});
  typeLine(QStringLiteral("提现"), QStringLiteral("6001"), {}, QStringLiteral("="));
  QColor whileAsked;
  msg_.Recorder().whileAsking = [&] { whileAsked = bill()->LineColor(0); };

  bill()->FocusCell(0, PZBill::ColDigest);
  msg_.answer = false;
  msg_.asked.clear();
  key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(msg_.asked, QStringList{QStringLiteral("确定要删除该分录吗?")});
  EXPECT_EQ(whileAsked, QColor(Qt::red));
  EXPECT_EQ(bill()->LineColor(0), QColor(Qt::white));
  EXPECT_TRUE(bill()->AccountText(0).startsWith(QStringLiteral("1001")))
      << bill()->AccountText(0).toStdString();

  msg_.answer = true;
  msg_.asked.clear();
  key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(msg_.asked, QStringList{QStringLiteral("确定要删除该分录吗?")});
  EXPECT_TRUE(bill()->AccountText(0).startsWith(QStringLiteral("6001")))
      << bill()->AccountText(0).toStdString();

  // The new line after the entries has a question of its own.
  bill()->FocusCell(0, PZBill::ColDigest);
  key(Qt::Key_Down);
  ASSERT_EQ(bill()->Row(), 2);
  typeCell(QStringLiteral("待删"));
  msg_.asked.clear();
  key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(msg_.asked, QStringList{QStringLiteral("确定要删除该新增的分录吗?")});
  EXPECT_TRUE(bill()->DigestText(1).isEmpty()) << bill()->DigestText(1).toStdString();
}

}  // namespace
