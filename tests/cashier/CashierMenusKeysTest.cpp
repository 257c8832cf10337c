// The cashier windows' right-click menus, F7/F9 and list keys, and the bad
// date of a dialog's box, on the real windows over the real engine.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "BankLinesFixture.h"
#include "bookframe/ui/rMenu.h"
#include "cashier/ui/ChequeDateBox.h"
#include "cashier/ui/frmQYFQCNew.h"
#include "cashier/ui/frmYETJB.h"
#include "cashier/ui/frmYHCQWDNew.h"
#include "cashier/ui/frmYHDZAuto.h"
#include "cashier/ui/frmYHDZCXNew.h"
#include "cashier/ui/frmYHDZDNew.h"
#include "cashier/ui/frmYHDZNew.h"
#include "cashier/ui/frmYHDZQCNew.h"
#include "cashier/ui/frmYHFilter.h"
#include "cashier/ui/frmZpdjNew.h"
#include "outside/ui/EditGrid.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ZwMainPads.h"
#include "support/MessageRecorder.h"
#include "support/ModalAnswer.h"
#include "support/TestEngines.h"

namespace cashiertest {
namespace {

// Opens the cashier windows on a test database and checks how they answer right clicks, keys and
// bad dates. RightClick sends a context-menu event and reads the shared menu from a timer while it
// is up, and Menu builds the list to compare with. Calendar and calculator windows are met by a
// watcher that has to be armed before the key is pressed. Questions are answered by a program-wide
// hook, which a test must clear after use.
class CashierMenusKeysTest : public BankLinesTest {
 protected:
  QString Bank() const { return QString::fromLatin1(kBank); }
};

// Right-clicks `area` (a list's viewport for a list) and reads the shared
// menu while it is up: its entries as shown, "-" for a separator and a
// greyed entry in brackets. Then chooses the entry captioned `choose`, if
// given, and closes the menu.
QStringList RightClick(QWidget* area, const QString& choose = {}) {
  QStringList seen;
  bool read = false;
  // Queued before the event is sent, because a menu that runs its own event loop would not return
  // until it is closed. If the menu does not block, processEvents below runs the timer instead.
  // The lambda holds references to locals, so it has to run before this function returns.
  QTimer::singleShot(0, [&] {
    read = true;
    QMenu& menu = rMenu::RightMenu();
    EXPECT_TRUE(menu.isVisible());
    QAction* chosen = nullptr;
    for (QAction* a : menu.actions()) {
      // Entries hidden for the current window are passed over, so the list holds what a user would
      // see.
      if (!a->isVisible()) continue;
      seen << (a->isSeparator() ? QStringLiteral("-")
               : a->isEnabled() ? a->text()
                                : QLatin1Char('(') + a->text() + QLatin1Char(')'));
      if (!a->isSeparator() && a->text() == choose) chosen = a;
    }
    // The menu goes down before the command runs, so a question or dialog the command opens does
    // not come up under an open popup.
    menu.hide();
    if (chosen) chosen->trigger();  // while the menu still knows its window
  });
  // A scroll area receives a real right click on its viewport, so the event is sent there and not
  // to the list's frame.
  auto* list = qobject_cast<QAbstractScrollArea*>(area);
  QWidget* target = list ? list->viewport() : area;
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(target, &event);
  QCoreApplication::processEvents();
  // Tells a menu that did not come up from one that came up empty; both would give an empty list.
  EXPECT_TRUE(read) << "no menu came up";
  return seen;
}

QStringList Menu(std::initializer_list<const char*> entries) {
  QStringList out;
  for (const char* e : entries) out << QString::fromUtf8(e);
  return out;
}

// The entries each window's menu shows, over each of its areas.
TEST_P(CashierMenusKeysTest, EachWindowsRightClickMenuShowsItsEntries) {
  const QStringList printPart = Menu({"打印设置", "打印", "打印预览", "数据输出", "-"});
  const QStringList queryMenu = printPart + Menu({"查询", "定位", "过滤", "-", "(帮助)", "退出"});

  frmYHDZNew reconcile(env());
  ASSERT_TRUE(reconcile.LoadData(Bank(), 0, 0, true));
  const QStringList reconcileMenu =
      Menu({"对账", "取消对账", "-", "过滤", "对照", "-", "平衡检查", "-", "(帮助)", "退出"});
  EXPECT_EQ(RightClick(reconcile.JournalGrid()), reconcileMenu);
  EXPECT_EQ(RightClick(reconcile.StatementGrid()), reconcileMenu);

  frmYHDZQCNew opening(env());
  opening.LoadData(Bank());
  const QStringList openingMenu = printPart + Menu({"调整余额方向", "-", "(帮助)", "退出"});
  EXPECT_EQ(RightClick(&opening), openingMenu);
  EXPECT_EQ(RightClick(opening.findChild<QWidget*>(QStringLiteral("Frame1"))), openingMenu);

  frmQYFQCNew company(env());
  company.LoadData(Bank(), D(3, 1), QString());
  frmYHFQCNew bankSide(env());
  bankSide.LoadData(Bank(), D(3, 1), true);
  const QStringList itemsMenu =
      printPart + Menu({"增加", "保存", "删除", "-", "过滤", "-", "(帮助)", "退出"});
  EXPECT_EQ(RightClick(company.Grid()), itemsMenu);
  EXPECT_EQ(RightClick(bankSide.Grid()), itemsMenu);

  frmYETJB adjust(env());
  const QStringList adjustMenu = printPart + Menu({"查看余额调节表", "-", "(帮助)", "退出"});
  EXPECT_EQ(RightClick(adjust.Grid()), adjustMenu);
  EXPECT_EQ(RightClick(&adjust), adjustMenu);

  frmYHDZCXNew query(env());
  EXPECT_EQ(RightClick(query.findChild<QTableWidget*>(QStringLiteral("MSGrid1"))), queryMenu);
  EXPECT_EQ(RightClick(query.findChild<QTableWidget*>(QStringLiteral("MSGrid2"))), queryMenu);

  auto* outstanding = new frmYHCQWDNew(env());  // deletes itself when closed
  // Frees the window at the end of the test. Since the window also deletes itself on closing, the
  // test must not close it while this pointer owns it.
  std::unique_ptr<QWidget> keep(outstanding);
  ASSERT_TRUE(outstanding->LoadData(QDate(), 0));
  EXPECT_EQ(RightClick(outstanding->BankGrid()), queryMenu);
  EXPECT_EQ(RightClick(outstanding->CompanyGrid()), queryMenu);

  auto* statement = new frmYHDZDNew(env());
  std::unique_ptr<QWidget> keep2(statement);
  ASSERT_TRUE(statement->LoadData(Bank(), 0, 0));
  EXPECT_EQ(RightClick(statement->Grid()),
            printPart + Menu({"增加", "保存", "删除", "-", "过滤", "-", "(帮助)", "退出"}));

  auto* cheques = new frmZpdjNew(env());
  std::unique_ptr<QWidget> keep3(cheques);
  ASSERT_TRUE(cheques->LoadData(Bank()));
  EXPECT_EQ(RightClick(cheques->Grid()), printPart + Menu({"增加", "保存", "删除", "批量删除", "-", "定位",
                                                           "过滤", "-", "(帮助)", "退出"}));
}

// An entry runs the window's command of its name.
TEST_P(CashierMenusKeysTest, AMenuEntryRunsTheWindowsCommand) {
  // Gives the statement one stored line, so the entry 增加 is tried on a list that is not empty.
  Statement({.date = D(3, 5), .debit = true, .amount = 100});
  auto* statement = new frmYHDZDNew(env());
  std::unique_ptr<QWidget> keep(statement);
  statement->show();
  ASSERT_TRUE(statement->LoadData(Bank(), 0, 0));
  const int rows = statement->Grid()->rowCount();
  RightClick(statement->Grid(), QStringLiteral("增加"));
  EXPECT_EQ(statement->Grid()->rowCount(), rows + 1);

  frmYHDZNew reconcile(env());
  ASSERT_TRUE(reconcile.LoadData(Bank(), 0, 0, true));
  reconcile.show();
  // The toolbar action is found by its object name. Choosing the menu entry twice must switch it
  // on and off again, which shows that menu and button share one state.
  QAction* ref = reconcile.findChild<QAction*>(QStringLiteral("ref"));
  ASSERT_NE(ref, nullptr);
  RightClick(reconcile.StatementGrid(), QStringLiteral("对照"));
  EXPECT_TRUE(ref->isChecked()) << "对照 flips the toolbar button";
  RightClick(reconcile.StatementGrid(), QStringLiteral("对照"));
  EXPECT_FALSE(ref->isChecked());

  // 调整余额方向 asks, then turns the statement's direction.
  frmYHDZQCNew opening(env());
  opening.LoadData(Bank());
  const bool before = opening.BankFx();
  // Answers yes in place of a dialog that would wait for a user. The hook is shared by the whole
  // program, so it is cleared right after the command; otherwise later questions would be answered
  // too.
  ZwMain::SetQuestionHook([](const QString&, const QString&) { return true; });
  RightClick(&opening, QStringLiteral("调整余额方向"));
  ZwMain::SetQuestionHook({});
  EXPECT_NE(opening.BankFx(), before);
}

// F7 and F9 open the calendar and the calculator from the lists, also in a
// modal window and beside the main window's program-wide keys.
TEST_P(CashierMenusKeysTest, F7AndF9OpenTheCalendarAndTheCalculatorFromTheLists) {
  QMainWindow main;
  ZwMain::InstallPadShortcuts(&main);
  main.show();
  auto* cheques = new frmZpdjNew(env());
  std::unique_ptr<QWidget> keep(cheques);
  ASSERT_TRUE(cheques->LoadData(Bank()));
  frmQYFQCNew company(env());
  company.LoadData(Bank(), D(3, 1), QString());
  // Modality has to be set while the window is hidden, as Qt applies a change only when the window
  // is next shown.
  company.setWindowModality(Qt::ApplicationModal);
  struct Case {
    const char* what;
    QWidget* window;
    EditGrid* grid;
  } cases[] = {{"支票登记", cheques, cheques->Grid()}, {"企业方期初 (modal)", &company, company.Grid()}};
  for (const Case& c : cases) {
    c.window->show();
    // Keyboard focus and window shortcuts depend on the active window, so it is set explicitly
    // before the list takes the focus.
    QApplication::setActiveWindow(c.window);
    c.grid->setFocus();
    for (const auto& [key, title] : {std::pair{Qt::Key_F7, "会计日历"}, std::pair{Qt::Key_F9, "计算器"}}) {
      QString seen;
      // Armed before the key press, since a pad that runs modally would hold keyClick until
      // something closes it. The callback notes the title and closes the pad.
      auto watch = WhenRefShows([&seen](QWidget* w) {
        seen = w->windowTitle();
        w->close();
      });
      QTest::keyClick(c.grid, key);
      // Waits until the pad has been met; seen is captured by reference and must not be read, or
      // go out of scope, before that.
      EXPECT_TRUE(WaitAnswered(watch));
      EXPECT_EQ(seen, QString::fromUtf8(title)) << c.what;
    }
    // Hidden before the next case, so the windows do not compete for activation.
    c.window->hide();
  }
}

// Ctrl+I adds a line; Delete acts on a stored line only.
TEST_P(CashierMenusKeysTest, ListKeysAddAndDeleteOnlyStoredLines) {
  MessageRecorder messages;
  Statement({.date = D(3, 5), .debit = true, .amount = 100});
  auto* statement = new frmYHDZDNew(env());
  std::unique_ptr<QWidget> keep(statement);
  statement->show();
  QApplication::setActiveWindow(statement);
  ASSERT_TRUE(statement->LoadData(Bank(), 0, 0));
  EditGrid* g = statement->Grid();
  ASSERT_EQ(g->rowCount(), 1);
  g->setFocus();
  QTest::keyClick(g, Qt::Key_I, Qt::ControlModifier);
  ASSERT_EQ(g->rowCount(), 2);
  // Row 1 is the line just added, which has no stored record behind it. Delete must leave it in
  // place, and the empty message list below shows that it does so without a word.
  g->setCurrentCell(1, 0);
  QTest::keyClick(g, Qt::Key_Delete);
  EXPECT_EQ(g->rowCount(), 2) << "a new, unstored line is not deleted";
  EXPECT_EQ(messages.Texts(), QStringList());
}

// A bad date in a dialog's box is reported through the shared date check
// and keeps the dialog open with the text selected for retyping.
TEST_P(CashierMenusKeysTest, ABadDateInADialogsBoxIsSaidAndKeepsTheDialogOpen) {
  MessageRecorder messages;
  // Well formed but not a day of the calendar, so a check of the shape alone would let it through.
  const QString bad = QStringLiteral("2025-02-30");
  // Presses the first button of the dialog's button box, so the dialog goes through its own
  // acceptance check as it would for a user.
  const auto ok = [](QDialog& d) { d.findChild<QDialogButtonBox*>()->buttons().first()->click(); };

  frmYHFilter filter(env(), frmYHFilter::kStatement, {});
  filter.show();
  filter.ToBox()->setText(bad);
  ok(filter);
  EXPECT_TRUE(filter.isVisible());
  // The whole bad text is selected, so the next keys typed replace it.
  EXPECT_EQ(filter.ToBox()->selectedText(), bad);

  frmYHDZAuto automatic(env(), true);
  automatic.show();
  automatic.CutOffBox()->setText(bad);
  ok(automatic);
  EXPECT_TRUE(automatic.isVisible());
  EXPECT_EQ(automatic.CutOffBox()->selectedText(), bad);

  ChequeDateBox box(env());
  box.Box()->setText(bad);
  EXPECT_FALSE(box.Check(false));
  // The two messages are those of the filter and the automatic dialog; this call returned false
  // without adding a third.
  EXPECT_EQ(messages.shown.size(), 2) << "Check(false) refuses silently";
  EXPECT_FALSE(box.Check(true));
  box.Box()->setText(QString());
  EXPECT_TRUE(box.Check(true)) << "an empty box means no date";

  // Three in all: one from each dialog and one from Check(true) on the bad text. The empty box
  // added none.
  EXPECT_EQ(messages.Texts(), QStringList(3, LedgerEnvWidgets::BadDateText()));
  for (const ShownMessage& m : messages.shown) EXPECT_EQ(m.caption, QStringLiteral("提示信息"));
}

// Runs each test once per engine; the parameter reaches the fixture, which creates the account set
// on that engine.
INSTANTIATE_TEST_SUITE_P(Engines, CashierMenusKeysTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace cashiertest
