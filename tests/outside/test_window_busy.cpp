// A window disabled while it works has its keys back after: where they
// were, or on its first widget when that one went, however the work ended.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

#include "outside/DbConnection.h"
#include "outside/ui/WindowBusy.h"
#include "support/LockHolder.h"
#include "support/TestEngines.h"

namespace {

// Shows `window` in front and gives `w` the keys; false when the platform
// gave the window none.
bool KeysOn(QWidget& window, QWidget* w) {
  window.show();
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) return false;
  w->setFocus();
  return QApplication::focusWidget() == w;
}

// A window with two buttons.
struct TwoButtons {
  QWidget window;
  QPushButton* first = new QPushButton(QStringLiteral("预览"), &window);
  QPointer<QPushButton> second = new QPushButton(QStringLiteral("打印"), &window);

  TwoButtons() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(first);
    layout->addWidget(second);
  }
  bool SecondFocused() { return KeysOn(window, second); }
};

TEST(WindowBusy, AThrowOutOfTheWorkLeavesTheWindowEnabledWithTheKeysWhereTheyWere) {
  TwoButtons w;
  ASSERT_TRUE(w.SecondFocused());
  bool disabledInside = false;
  try {
    WindowBusy busy(&w.window);
    disabledInside = !w.window.isEnabled() && !w.second->isEnabled();
    throw std::runtime_error("打印失败");
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "打印失败");
  }
  EXPECT_TRUE(disabledInside);
  EXPECT_TRUE(w.window.isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), w.second);
}

TEST(WindowBusy, TheFirstWidgetTakesTheKeysWhenTheFocusedOneWentDuringTheWork) {
  TwoButtons w;
  ASSERT_TRUE(w.SecondFocused());
  {
    WindowBusy busy(&w.window);
    delete w.second;
  }
  EXPECT_TRUE(w.window.isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), w.first);
}

TEST(WindowBusy, EndEnablesAtOnceAndTheScopesEndChangesNothingAfter) {
  TwoButtons w;
  ASSERT_TRUE(w.SecondFocused());
  {
    WindowBusy busy(&w.window);
    busy.End();
    EXPECT_TRUE(w.window.isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w.second);
    // What the window does after (here: the keys put on the first button)
    // stays so once the guard goes.
    w.first->setFocus();
  }
  EXPECT_EQ(QApplication::focusWidget(), w.first);
}

// A window enabled again from a signal, later than the disabling scope.
TEST(WindowBusy, TheTwoHalvesGiveTheKeysBackWhenTheWindowIsEnabledLater) {
  TwoButtons w;
  ASSERT_TRUE(w.SecondFocused());
  const WindowBusy::Keys keys = WindowBusy::Disable(&w.window);
  EXPECT_FALSE(w.window.isEnabled());
  EXPECT_EQ(keys.focus, w.second);
  WindowBusy::Enable(&w.window, keys);
  EXPECT_TRUE(w.window.isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), w.second);
}

// A window inside another (a workspace child) with a widget of the window
// around it, where Qt moves the keys when the inner one is disabled.
struct Inner {
  QWidget outer;
  QLineEdit* around = new QLineEdit(&outer);
  QWidget* inner = new QWidget(&outer);
  QPushButton* button = new QPushButton(QStringLiteral("查询"), inner);

  Inner() {
    auto* layout = new QVBoxLayout(&outer);
    (new QVBoxLayout(inner))->addWidget(button);
    layout->addWidget(around);
    layout->addWidget(inner);
  }
  bool ButtonFocused() { return KeysOn(outer, button); }
};

// The inner window is disabled alone; the keys Qt moved to the window around
// it come back to its own widget.
TEST(WindowBusy, AWindowInsideAnotherGetsItsOwnWidgetBack) {
  Inner w;
  ASSERT_TRUE(w.ButtonFocused());
  {
    WindowBusy busy(w.inner);
    EXPECT_TRUE(w.around->isEnabled());
    EXPECT_FALSE(w.button->isEnabled());
  }
  EXPECT_EQ(QApplication::focusWidget(), w.button);
}

// Keys the work gave to another window beside it (a voucher opened from a
// book row) stay with that window.
TEST(WindowBusy, KeysTheWorkGaveToAnotherWindowStayThere) {
  Inner w;
  ASSERT_TRUE(w.ButtonFocused());
  auto* opened = new QLineEdit(&w.outer);
  opened->show();
  {
    WindowBusy busy(w.inner);
    opened->setFocus();
  }
  EXPECT_TRUE(w.button->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), opened);
}

// A window deleted by its own work leaves the guard nothing to do.
TEST(WindowBusy, AWindowDeletedDuringTheWorkIsLeftAlone) {
  auto* window = new QWidget;
  auto* button = new QPushButton(QStringLiteral("确定"), window);
  window->show();
  const QPointer<QPushButton> watch = button;
  {
    WindowBusy busy(window);
    delete window;
  }
  EXPECT_TRUE(watch.isNull());
}

// Whether the program shows its own cursor (no override left).
bool NoOverrideCursor() { return QApplication::overrideCursor() == nullptr; }

// The guard with the wait cursor: shown while the work runs; a throw out of
// the work leaves no hourglass, the window enabled and the keys where they
// were.
TEST(WindowBusy, AThrowOutOfTheWorkLeavesNoWaitCursorTheWindowEnabledAndTheKeysBack) {
  TwoButtons w;
  ASSERT_TRUE(w.SecondFocused());
  ASSERT_TRUE(NoOverrideCursor());
  Qt::CursorShape inside = Qt::ArrowCursor;
  try {
    WindowBusy busy(&w.window, WindowBusy::Cursor::Wait);
    inside = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    throw std::runtime_error("查询失败");
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "查询失败");
  }
  EXPECT_EQ(inside, Qt::WaitCursor);
  EXPECT_TRUE(NoOverrideCursor());
  EXPECT_TRUE(w.window.isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), w.second);
}

// End before a message takes the cursor away with the window's disabling;
// the scope's end takes away nothing more (a cursor shown after stays).
TEST(WindowBusy, EndTakesTheWaitCursorAwayOnce) {
  TwoButtons w;
  ASSERT_TRUE(w.SecondFocused());
  {
    WindowBusy busy(&w.window, WindowBusy::Cursor::Wait);
    busy.End();
    EXPECT_TRUE(NoOverrideCursor());
    EXPECT_TRUE(w.window.isEnabled());
    QApplication::setOverrideCursor(Qt::CrossCursor);
  }
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
  QApplication::restoreOverrideCursor();
  EXPECT_TRUE(NoOverrideCursor());
}

// The cursor guard alone, for work that leaves the window enabled: an early
// way out of nested scopes takes each one's hourglass away.
TEST(WaitCursor, NestedGuardsLeftByAThrowLeaveNoWaitCursor) {
  ASSERT_TRUE(NoOverrideCursor());
  bool bothShown = false;
  bool outerAfterInner = false;
  try {
    WaitCursor outer;
    {
      WaitCursor inner;
      bothShown = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    }
    outerAfterInner = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    throw std::runtime_error("生成失败");
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "生成失败");
  }
  EXPECT_TRUE(bothShown);
  EXPECT_TRUE(outerAfterInner);
  EXPECT_TRUE(NoOverrideCursor());
}

}  // namespace

namespace {

// A window that notes each paint and the cursor over the program then.
struct PaintNoting : QWidget {
  void paintEvent(QPaintEvent*) override {
    ++paints;
    const QCursor* c = QApplication::overrideCursor();
    if (c && c->shape() == Qt::WaitCursor) ++paintsWaiting;
  }
  int paints = 0, paintsWaiting = 0;
};

class LockWaitShownTest : public EngineTest {};

// A statement of the windows' thread behind another station's lock shows
// the wait cursor while it waits, the windows repaint meanwhile (a change
// asked before the wait is painted during it) and stay open, and the cursor
// goes once the statement is over.
TEST_P(LockWaitShownTest, AWaitForALockShowsTheWaitCursorAndRepaints) {
  ShortLockWait shorter(1200);
  TestDb db(GetParam());
  const QString text = db.NewDatabase();
  LockWaitShown shown;
  DbConnection conn;
  conn.Open(text);
  conn.Execute(QStringLiteral("CREATE TABLE kept (a INTEGER)"));
  PaintNoting window;
  window.resize(200, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTRY_VERIFY(window.paints > 0);
  QString failed;
  {
    LockHolder other(text, QStringLiteral("kept"));
    ASSERT_EQ(other.Failed(), "");
    window.update();
    // A close asked while the statement waits (the window's own work is
    // the one waiting) is refused; the window stays.
    QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
    try {
      conn.Execute(QStringLiteral("INSERT INTO kept (a) VALUES (1)"));
    } catch (const DbError& e) {
      failed = e.Text();
    }
  }
  EXPECT_EQ(failed, QStringLiteral("另一工作站正在写入数据，本次未保存任何内容，请稍候再试。"));
  EXPECT_GE(window.paintsWaiting, 1);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, LockWaitShownTest, kTestEngines, TestEngineName);

}  // namespace
