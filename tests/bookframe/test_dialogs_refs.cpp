// Shell services that open pop-ups or references on edit boxes: the
// calendar under a date box, the account range check of two boxes and the
// account reference on the shared parameter block.
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "bookframe/ui/YjFuncUi.h"
#include "bookframe/ui/basXDllRefs.h"
#include "outside/ui/RefListDialog.h"
#include "outside/ui/YhPubModUi.h"
#include "outside/ui/ZwMainUi.h"
#include "test_dialogs_modal.h"
#include "test_lookups_env.h"

namespace {

// Checks each service by what it leaves behind: the text of the edit boxes, the focus and the
// parameter block held in env. Pop-ups run modally inside the call under test, so their answer is
// prepared with WhenModalShows beforehand and the outcome is read once the call returns. Account
// names and codes are resolved against the data the fixture supplies.
std::string S(const QString& s) { return s.toStdString(); }

using BoxServicesTest = ShellEnvTest;

TEST_F(BoxServicesTest, CalendarUnderADateBoxWritesTheLedgerDateText) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* box = new QLineEdit(QStringLiteral("2025-3-7"), &window);
  auto* other = new QLineEdit(&window);
  // The extra box on top pushes the tested one down, so its place cannot be confused with the
  // window's own corner.
  layout->addWidget(other);
  layout->addWidget(box);
  window.show();
  QPoint opened;
  // The lower left corner of the box on the screen: mapTo goes from box to window, mapToGlobal
  // from window to screen. It is taken after show(), when the layout has placed the boxes.
  const QPoint expected = window.mapToGlobal(box->mapTo(&window, QPoint(0, box->height())));
  auto watch = WhenModalShows([&opened](QWidget* w) {
    opened = w->pos();
    auto* cal = w->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
    ASSERT_NE(cal, nullptr);
    // The box's text without leading zeros, 2025-3-7, must be read as the starting day; on OK the
    // choice is written back with dots and two digits, 2025.03.09.
    EXPECT_EQ(cal->selectedDate(), QDate(2025, 3, 7));
    cal->setSelectedDate(QDate(2025, 3, 9));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  });
  YhPubMod::ShowCalendar(*env, box, &window);
  EXPECT_EQ(S(box->text()), "2025.03.09");
  EXPECT_EQ(opened, expected);  // offsets 0: right under the box
}

// Cancelling the calendar on an empty box wrote the no-date mark
// "0100.01.01" into it.
TEST_F(BoxServicesTest, CancelledCalendarLeavesABoxWithoutADateAsItWas) {
  // A box without a readable date keeps its text on cancel, but a readable one is still rewritten
  // in the ledger's form: 2025-3-7 becomes 2025.03.07.
  const struct {
    const char* before;
    const char* after;
  } cases[] = {{"", ""}, {"abc", "abc"}, {"2025-3-7", "2025.03.07"}};
  for (const auto& c : cases) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(QString::fromUtf8(c.before), &window);
    layout->addWidget(box);
    window.show();
    auto watch = WhenModalShows([](QWidget* w) {
      QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    });
    YhPubMod::ShowCalendar(*env, box, &window);
    EXPECT_EQ(S(box->text()), c.after) << c.before;
  }
}

TEST_F(BoxServicesTest, RangeCheckReportsAndFocusesTheBadBox) {
  QStringList messages;
  ZwMain::SetMessageHook(
      [&messages](QMessageBox::Icon, const QString& text, const QString&) { messages << text; });
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* start = new QLineEdit(QStringLiteral(" 库存现金 "), &window);
  auto* end = new QLineEdit(QStringLiteral("没有"), &window);
  layout->addWidget(start);
  layout->addWidget(end);
  window.show();
  // hasFocus() is true only inside the active window, so the focus check below needs this.
  QApplication::setActiveWindow(&window);
  // 0 means a box was refused, -1 that both passed. The start box is already changed from the name
  // with blanks around it to 1001, so a check that fails can still rewrite a good box.
  EXPECT_EQ(YjFunc::YjKmCheck(*env, start, end), 0);
  EXPECT_EQ(S(start->text()), "1001");
  EXPECT_EQ(S(end->text()), "没有");
  EXPECT_TRUE(end->hasFocus());
  end->setText(QStringLiteral("1122"));
  EXPECT_EQ(YjFunc::YjKmCheck(*env, start, end), -1);
  // One text for two checks: the passing one adds none.
  EXPECT_EQ(messages, QStringList{QStringLiteral("科目输入非法！")});
  // The hook refers to the local list, so it is removed before that list is destroyed.
  ZwMain::SetMessageHook({});
}

TEST_F(BoxServicesTest, AccountReferenceReplacesTheSharedBlock) {
  ViewPara before;
  before.Viewpara1 = QStringLiteral("6602");
  // An old result that must not survive the next call, whether it is confirmed or cancelled.
  before.Viewreturn1 = QStringLiteral("stale");
  env->SetRefPara(before);
  auto watch = WhenModalShows([](QWidget* w) {
    auto* dlg = qobject_cast<RefListDialog*>(w);
    ASSERT_NE(dlg, nullptr);
    // Nothing is selected by hand: OK alone returns 6602, so the dialog must have started on the
    // account given in Viewpara1.
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  });
  basXDll::SetViewPara(*env);
  EXPECT_TRUE(env->RefPara().IsReturn);
  EXPECT_EQ(S(env->RefPara().Viewreturn1), "6602");
  EXPECT_EQ(S(env->RefPara().Viewreturn2), "管理费用");

  // Replaces the first watch, whose action would press OK again.
  watch = WhenModalShows([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
  basXDll::SetViewPara(*env);
  EXPECT_FALSE(env->RefPara().IsReturn);
  // Cancelling empties the result instead of leaving 6602 from the first run, so code that reads
  // it without looking at IsReturn does not get the earlier account.
  EXPECT_EQ(S(env->RefPara().Viewreturn1), "");
}

}  // namespace
