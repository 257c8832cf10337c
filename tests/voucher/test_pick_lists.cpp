// The voucher component's small pickers: the pick list of voucher types and
// settlement styles, the period picker of renumbering and the accounting
// calendar, alone and where the entry window opens them.
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "support/ModalAnswer.h"
#include "EntryWindowDriver.h"
#include "outside/ui/frmKJYL.h"
#include "voucher/PickLists.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmPz.h"
#include "voucher/ui/frmQJ.h"
#include "voucher/ui/frmSign.h"

namespace {

// Periods running from the 26th of the month before to the 25th.
class ShiftedPeriodsEnv : public FakeEnv {
 public:
  using FakeEnv::FakeEnv;
  // Periods count from 0, and which = 0 asks for the first day, other values for the last. For i =
  // 0 the last day is 2026-01-25; one month back and one day on gives 2025-12-26, so the first
  // period begins in the year before.
  QDate PeriodDate(int i, int which) const override {
    const QDate last(2026, i + 1, 25);
    return which == 0 ? last.addMonths(-1).addDays(1) : last;
  }
};

// The voucher types in their list order and the settlement styles' flag
// column the pick lists read.
void AddPickTables(DbConnection& conn) {
  // The types go in as 2, 1, 3 by isignseq, so a list in insertion order would not pass for a
  // sorted one. Only style 202 gets the flag, which leaves the others as the unflagged case.
  conn.ExecuteScript(
      QStringLiteral("INSERT INTO dsign (isignseq, csign, ctext, itype) VALUES (2, '收', '收款凭证', 1),"
                     " (1, '记', '记账凭证', 0), (3, '付', '付款凭证', 2);"
                     "UPDATE SettleStyle SET bssflag = 1 WHERE cSSCode = '202';"));
}

// Tests the pickers without an entry window. The base setup comes first because the tables are
// filled through its connection.
class PickListTest : public VoucherTest {
 protected:
  void SetUp() override {
    VoucherTest::SetUp();
    AddPickTables(conn_);
  }
};

TEST_F(PickListTest, ItemsListTypesInOrderAndFlaggedStylesWithY) {
  EXPECT_EQ(PickLists::Items(conn_, PickLists::VoucherTypes),
            QStringList({QStringLiteral("记  记账凭证"), QStringLiteral("收  收款凭证"),
                         QStringLiteral("付  付款凭证")}));
  EXPECT_EQ(
      PickLists::Items(conn_, PickLists::SettleStyles),
      QStringList({QStringLiteral("1  现金"), QStringLiteral("2  支票"), QStringLiteral("202  转账支票 Y")}));
  // A kind that is neither of the two known ones gives an empty list, not an error.
  EXPECT_EQ(PickLists::Items(conn_, 3), QStringList());
  struct Case {
    const char* item;
    const char* answer;
  };
  // The answer is the part before the first blank, so both the name and the " Y" mark fall away. A
  // text without a blank is returned whole, and an empty one stays empty.
  const Case cases[] = {{"202  转账支票 Y", "202"}, {"收  收款凭证", "收"}, {"单个", "单个"}, {"", ""}};
  for (const Case& c : cases)
    EXPECT_EQ(PickLists::Answer(QString::fromUtf8(c.item)), QString::fromUtf8(c.answer)) << c.item;
}

TEST_F(PickListTest, PickListChoosesByEnterAndLeavesByEsc) {
  {
    frmSign dlg(conn_, PickLists::SettleStyles);
    // Shown without its own event loop, so the test keeps control and can send keys and read the
    // result in turn.
    dlg.show();
    ASSERT_EQ(dlg.List1()->count(), 3);
    EXPECT_EQ(dlg.List1()->currentRow(), 0);  // two or more items: the first is selected
    // Two steps down from row 0 reach row 2, the flagged style 202.
    QTest::keyClick(dlg.List1(), Qt::Key_Down);
    QTest::keyClick(dlg.List1(), Qt::Key_Down);
    QTest::keyClick(dlg.List1(), Qt::Key_Return);
    EXPECT_FALSE(dlg.DlgCancel());
    EXPECT_EQ(dlg.PickResult1(), QStringLiteral("202"));  // the code only, without " Y"
    EXPECT_FALSE(dlg.isVisible());
  }
  {
    frmSign dlg(conn_, PickLists::VoucherTypes);
    dlg.show();
    QTest::keyClick(dlg.List1(), Qt::Key_Escape);
    // Leaving by Esc is told by the cancel flag together with an empty result.
    EXPECT_TRUE(dlg.DlgCancel());
    EXPECT_EQ(dlg.PickResult1(), QString());
  }
  // One item starts unselected, and Enter alone takes nothing.
  conn_.Execute(QStringLiteral("DELETE FROM dsign WHERE csign <> '记'"));
  frmSign one(conn_, PickLists::VoucherTypes);
  one.show();
  ASSERT_EQ(one.List1()->count(), 1);
  EXPECT_TRUE(one.List1()->selectedItems().isEmpty());
  // With nothing selected Enter neither closes the list nor clears the cancel flag: the flag is
  // already true before a choice is made. Selecting the row first makes the same key take it.
  QTest::keyClick(one.List1(), Qt::Key_Return);
  EXPECT_TRUE(one.isVisible());
  EXPECT_TRUE(one.DlgCancel());
  one.List1()->setCurrentRow(0);
  QTest::keyClick(one.List1(), Qt::Key_Return);
  EXPECT_EQ(one.PickResult1(), QStringLiteral("记"));
}

TEST_F(PickListTest, PeriodPickerStartsOnTheLoginMonthAndAnswersTheChosenOne) {
  const QStringList months = PickLists::Months(*env_);
  ASSERT_EQ(months.size(), 12);
  EXPECT_EQ(months.first(), QStringLiteral("2026.01"));
  EXPECT_EQ(months.last(), QStringLiteral("2026.12"));
  struct Case {
    int loginPeriod;
    int choose;  // index to choose, -1 unchanged
    bool ok;     // 确定, else 取消
    bool cancelled;
    int answer;
  };
  // Periods count from 1 and combo rows from 0. Login period 7 starts on row 6 and answers 7 when
  // left alone; choosing row 2 answers 3. Cancelling answers 0 even though row 11 was chosen.
  const Case cases[] = {{7, -1, true, false, 7}, {7, 2, true, false, 3}, {3, 11, false, true, 0}};
  for (const Case& c : cases) {
    frmQJ dlg(months, c.loginPeriod);
    dlg.show();
    EXPECT_EQ(dlg.Combo1()->currentIndex(), c.loginPeriod - 1);
    if (c.choose >= 0) dlg.Combo1()->setCurrentIndex(c.choose);
    QTest::mouseClick(c.ok ? dlg.Command1() : dlg.Command2(), Qt::LeftButton);
    EXPECT_EQ(dlg.DlgCancel(), c.cancelled) << c.loginPeriod << " " << c.choose;
    EXPECT_EQ(dlg.PickResult1(), c.answer) << c.loginPeriod << " " << c.choose;
  }
}

TEST_F(PickListTest, CalendarShowsEachPeriodWithItsFirstAndLastDay) {
  ShiftedPeriodsEnv shifted(conn_);
  // The shifted periods make the test tell real period dates from plain calendar months, which
  // would begin on the 1st.
  frmKJYL dlg(PickLists::CalendarRows(shifted));
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("会计日历"));
  QTableWidget* grid = dlg.MsGrid1;
  ASSERT_EQ(grid->rowCount(), 12);
  ASSERT_EQ(grid->columnCount(), 3);
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("开始日期"));
  auto row = [grid](int r) {
    return QStringList{grid->item(r, 0)->text(), grid->item(r, 1)->text(), grid->item(r, 2)->text()};
  };
  // The first period reaches back over the turn of the year, the place where a start date worked
  // out from month numbers alone would go wrong.
  EXPECT_EQ(row(0),
            QStringList({QStringLiteral("01"), QStringLiteral("2025.12.26"), QStringLiteral("2026.01.25")}));
  EXPECT_EQ(row(2),
            QStringList({QStringLiteral("03"), QStringLiteral("2026.02.26"), QStringLiteral("2026.03.25")}));
  EXPECT_EQ(row(11),
            QStringList({QStringLiteral("12"), QStringLiteral("2026.11.26"), QStringLiteral("2026.12.25")}));
  // The grid opens on the start date of the first period, not on the column with the period
  // number.
  EXPECT_EQ(grid->currentRow(), 0);
  EXPECT_EQ(grid->currentColumn(), 1);
  dlg.show();
  // Unlike the entry window's picture, this one is taken in each run, in the temp folder if no
  // other is named, and saving it is part of the test.
  QString dir = qEnvironmentVariable("GL_ARTIFACTS");
  if (dir.isEmpty()) dir = QDir::tempPath();
  QDir().mkpath(dir);
  EXPECT_TRUE(dlg.grab().toImage().save(dir + QStringLiteral("/accounting_calendar.png")));
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_FALSE(dlg.isVisible());  // Enter closes it like 退出
}

// Pickers as the entry window opens them. The pick tables are filled before the window is opened,
// so it finds the types from the start.
class EntryPickersTest : public EntryWindowDriver {
 protected:
  void SetUp() override {
    EntryWindowDriver::SetUp();
    AddPickTables(conn_);
    OpenWindow();
  }
};

TEST_F(EntryPickersTest, F2OnTheTypeCellPicksTheVoucherType) {
  QTest::keyClick(editor, Qt::Key_F5);
  ASSERT_EQ(window->Bill()->Col(), PZBill::HeadType);
  QStringList offered;
  // Arranged before F2, since the list is answered while that key is still being handled. Row 1 is
  // 收, the second by isignseq, so the result differs from the row selected at the start.
  auto watch = WhenShows<frmSign>([&offered](frmSign* sign) {
    for (int r = 0; r < sign->List1()->count(); ++r) offered << sign->List1()->item(r)->text();
    sign->List1()->setCurrentRow(1);
    QTest::keyClick(sign->List1(), Qt::Key_Return);
  });
  QTest::keyClick(editor, Qt::Key_F2);
  EXPECT_EQ(offered.size(), 3);
  EXPECT_EQ(editor->text(), QStringLiteral("收"));
}

TEST_F(EntryPickersTest, F2OnTheDateCellTakesTheCalendarsDate) {
  QTest::keyClick(editor, Qt::Key_F5);
  editor->selectAll();
  // QTest::keyClick takes keys and plain char values, which cannot carry 记, so a key event with
  // the text is sent to the editor directly. selectAll before it makes the text replace what the
  // cell held.
  QKeyEvent sign(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("记"));
  QApplication::sendEvent(editor, &sign);
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_EQ(window->Bill()->Col(), PZBill::HeadDate);
  QDate opened;
  auto watch = WhenRefShows([&opened](QWidget* w) {
    auto* calendar = w->findChild<QCalendarWidget*>();
    // Leaves only this handler, not the test; the date checks after F2 then report the failure.
    ASSERT_NE(calendar, nullptr);
    opened = calendar->selectedDate();
    calendar->setSelectedDate(QDate(2026, 3, 20));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  });
  QTest::keyClick(editor, Qt::Key_F2);
  EXPECT_EQ(opened, QDate(2026, 3, 10));  // the new voucher's date
  EXPECT_EQ(editor->text(), QStringLiteral("2026.03.20"));
}

TEST_F(EntryPickersTest, F7ShowsTheAccountingCalendar) {
  // Stays -1 if another kind of window appears, so that case cannot be taken for an empty
  // calendar.
  int rows = -1;
  QString title;
  auto watch = WhenRefShows([&](QWidget* w) {
    // Read before the type of window is known, so a wrong window is named in the failure.
    title = w->windowTitle();
    if (auto* calendar = qobject_cast<frmKJYL*>(w)) {
      rows = calendar->MsGrid1->rowCount();
      QTest::mouseClick(calendar->Command1, Qt::LeftButton);
    } else {
      // Closes an unexpected window as well, so that it does not stay open and hold up the menu
      // action.
      w->close();
    }
  });
  window->Action(QStringLiteral("menuCala"))->trigger();
  EXPECT_EQ(title, QStringLiteral("会计日历"));
  EXPECT_EQ(rows, 12);
}

TEST_F(EntryPickersTest, RenumberingAsksForTheMonthWithThePeriodPicker) {
  for (int inid : {1, 2})
    conn_.Execute(QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, "
                                 "dbill_date, idoc, ccode, md, mc, cbill) VALUES (0, 3, '记', 1, 1, ?, "
                                 "'2026-03-06', 0, ?, ?, ?, 'demo')"),
                  {inid, inid == 1 ? QStringLiteral("1001") : QStringLiteral("6001"),
                   inid == 1 ? Yuan(5).ToDb() : QVariant(0), inid == 2 ? Yuan(5).ToDb() : QVariant(0)});
  // Renumbering is refused during entry, so a stored voucher has to be on show first.
  window->LoadFirst();
  ASSERT_EQ(window->EditState(), EditMode::Shown);
  struct Case {
    bool confirm;
    int startIndex;  // the combo's index when it shows
    int asked;       // questions asked afterwards
  };
  // Both cases start on row 2, month 3. Cancelling the picker ends the matter with no question,
  // while confirming leads to one.
  const Case cases[] = {{false, 2, 0}, {true, 2, 1}};
  for (const Case& c : cases) {
    // Cleared for each case, so the count below covers this pass alone.
    msg_.asked.clear();
    int start = -1;
    auto watch = WhenShows<frmQJ>([&start, c](frmQJ* qj) {
      start = qj->Combo1()->currentIndex();
      // Row 3 is month 4, while the stored voucher lies in month 3. The question about a month
      // without voided vouchers thus follows the chosen month.
      qj->Combo1()->setCurrentIndex(3);
      QTest::mouseClick(c.confirm ? qj->Command1() : qj->Command2(), Qt::LeftButton);
    });
    // Month 0 makes the window ask for the month with the picker; a real month number, such as 3,
    // is used directly.
    window->RenumberMonth(0, [](const auto&) { return QList<bool>(); });
    EXPECT_EQ(start, c.startIndex);
    // Has to stop the test on a mismatch, because first() below must not be called on an empty
    // list.
    ASSERT_EQ(msg_.asked.size(), c.asked);
    // Month 4 has no voided voucher: only the gaps are offered.
    if (c.asked) { EXPECT_TRUE(msg_.asked.first().startsWith(QStringLiteral("此月份没作废凭证"))); }
  }
}

}  // namespace
