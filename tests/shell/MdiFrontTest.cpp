// The window at the front of the main window's area: closing a window
// brings back the one active before it (for a drilled window, the one it
// was opened from; not the desktop, which Qt's own order chose, hiding the
// window the user came from); the desktop only when nothing else is open. A window whose 退出
// closed only the widget inside its frame takes the frame with it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <functional>
#include <string>

#include "outside/ui/TaskLauncher.h"
#include "outside/ui/ZwMainUi.h"
#include "shell/ZwMain.h"
#include "shell/ui/MdiFront.h"
#include "shell/ui/frmMain.h"

namespace {

class MdiFrontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZwMain::gRunMode = QStringLiteral("ZW");
    main_ = std::make_unique<frmMain>();
    main_->resize(1000, 700);
    main_->LayoutMenus();
    main_->show();
    main_->ShowDesktop();
    QApplication::setActiveWindow(main_.get());
    ASSERT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
  }
  void TearDown() override {
    main_.reset();
    ZwMain::gRunMode.clear();
  }
  // Long enough for a loaded machine; a wait that passes it fails the test.
  static constexpr int kWaitMs = 20000;
  // Waits until the window at the front is `title` (the rule puts it right
  // once the event loop is back, after Qt's own activations), or the limit
  // passes; answers the front then.
  std::string FrontBecomes(const QString& title) const {
    const MdiFront* rule = main_->findChild<MdiFront*>();
    (void)QTest::qWaitFor([&] { return rule && !rule->Pending() && Front() == title.toStdString(); }, kWaitMs);
    return Front();
  }
  QMdiArea* Area() const { return main_->MdiArea(); }
  // A window placed as the openers place theirs: maximised in a new frame.
  QLabel* Open(const QString& title) {
    auto* w = new QLabel(title);
    w->setWindowTitle(title);
    w->setAttribute(Qt::WA_DeleteOnClose);
    Area()->addSubWindow(w)->showMaximized();
    EXPECT_EQ(FrontBecomes(title), title.toStdString()) << "a window opened is not in front";
    return w;
  }
  void Activate(QWidget* w) {
    Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    EXPECT_EQ(FrontBecomes(w->windowTitle()), w->windowTitle().toStdString()) << "a window chosen is not in front";
  }
  // 退出 of a window; waits until its frame has gone.
  static void Exit(QWidget* w) {
    QPointer<QWidget> frame = w->parentWidget();
    ZwMain::CloseWindow(w);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.isNull(); }, kWaitMs)) << "a window outlives its 退出";
  }
  // The title of the window at the front: the active frame, which must be
  // the top of the stack as well.
  std::string Front() const {
    QMdiSubWindow* active = Area()->activeSubWindow();
    const QList<QMdiSubWindow*> stack = Area()->subWindowList(QMdiArea::StackingOrder);
    QMdiSubWindow* top = nullptr;
    for (QMdiSubWindow* s : stack)
      if (s->isVisible()) top = s;
    if (!active) return "(none)";
    if (active != top)
      return QStringLiteral("(active %1 under %2)")
          .arg(active->windowTitle(), top->windowTitle())
          .toStdString();
    return active->windowTitle().toStdString();
  }
  std::unique_ptr<frmMain> main_;
};

TEST_F(MdiFrontTest, ClosingADrilledWindowBringsBackTheWindowItCameFrom) {
  QLabel* general = Open(QStringLiteral("部门总账"));
  Open(QStringLiteral("项目明细账"));
  Activate(general);
  QLabel* detail = Open(QStringLiteral("部门明细账"));
  EXPECT_EQ(FrontBecomes(QStringLiteral("部门明细账")), "部门明细账");
  Exit(detail);
  EXPECT_EQ(FrontBecomes(QStringLiteral("部门总账")), "部门总账");
  const QString artifacts = qEnvironmentVariable("GL_ARTIFACTS");
  if (!artifacts.isEmpty() && QDir().mkpath(artifacts))
    main_->grab().save(QDir(artifacts).filePath(QStringLiteral("mdi_front_after_drill.png")));
}

// The user went back to another window before: that one comes back, not
// the one the closed window was opened from.
TEST_F(MdiFrontTest, TheWindowActiveBeforeWinsOverTheOneItCameFrom) {
  QLabel* general = Open(QStringLiteral("部门总账"));
  QLabel* project = Open(QStringLiteral("项目明细账"));
  Activate(general);
  QLabel* detail = Open(QStringLiteral("部门明细账"));
  Activate(project);
  Activate(detail);
  Exit(detail);
  EXPECT_EQ(FrontBecomes(QStringLiteral("项目明细账")), "项目明细账");
}

TEST_F(MdiFrontTest, TheSourceClosedFirstLeavesTheOneActiveLast) {
  Open(QStringLiteral("项目明细账"));
  QLabel* general = Open(QStringLiteral("部门总账"));
  QLabel* detail = Open(QStringLiteral("部门明细账"));
  Exit(general);
  EXPECT_EQ(FrontBecomes(QStringLiteral("部门明细账")), "部门明细账") << "closing a window behind keeps the front";
  Exit(detail);
  EXPECT_EQ(FrontBecomes(QStringLiteral("项目明细账")), "项目明细账");
}

TEST_F(MdiFrontTest, TheDesktopComesUpOnlyWhenNoOtherWindowIsLeft) {
  QLabel* only = Open(QStringLiteral("多栏账查询"));
  Exit(only);
  EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
}

// A window hidden meanwhile (a list that stepped aside for its ledger) is
// not shown again by the frame.
TEST_F(MdiFrontTest, AHiddenSourceIsPassedOver) {
  Open(QStringLiteral("项目明细账"));
  QLabel* list = Open(QStringLiteral("客户往来两清"));
  QLabel* result = Open(QStringLiteral("客户往来勾对结果"));
  list->parentWidget()->hide();
  EXPECT_EQ(FrontBecomes(QStringLiteral("客户往来勾对结果")), "客户往来勾对结果");
  Exit(result);
  EXPECT_EQ(FrontBecomes(QStringLiteral("项目明细账")), "项目明细账");
  EXPECT_TRUE(list->parentWidget()->isHidden());
}

// A window over the main window (the voucher of a drill, a print preview,
// a dialog) gives the front back to the window it was opened from.
TEST_F(MdiFrontTest, AWindowOverTheMainWindowLeavesTheFrontAsItWas) {
  QLabel* ledger = Open(QStringLiteral("多栏账查询"));
  Open(QStringLiteral("项目明细账"));
  Activate(ledger);
  auto* voucher = new QWidget(main_.get());
  voucher->setWindowFlag(Qt::Window);
  voucher->setAttribute(Qt::WA_DeleteOnClose);
  voucher->setWindowModality(Qt::ApplicationModal);
  voucher->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(voucher, kWaitMs));
  voucher->close();
  QApplication::setActiveWindow(main_.get());
  EXPECT_EQ(FrontBecomes(QStringLiteral("多栏账查询")), "多栏账查询");
}

// 退出 that closed only the window inside the frame left an empty frame
// with its close box, still listed under 窗口.
TEST_F(MdiFrontTest, AWindowClosingItselfTakesItsFrameAlong) {
  QLabel* clearing = Open(QStringLiteral("部门总账"));
  auto* inner = new QLabel(QStringLiteral("个人往来两清"));
  inner->setWindowTitle(QStringLiteral("个人往来两清"));
  QPointer<QMdiSubWindow> frame = Area()->addSubWindow(inner);
  frame->showMaximized();
  EXPECT_EQ(FrontBecomes(QStringLiteral("个人往来两清")), "个人往来两清");
  inner->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return frame.isNull() || !frame->isVisible(); }, kWaitMs))
      << "the empty frame stays";
  EXPECT_EQ(FrontBecomes(QStringLiteral("部门总账")), "部门总账");
  // A window minimised is hidden by its frame, which stays.
  QPointer<QMdiSubWindow> ledger = qobject_cast<QMdiSubWindow*>(clearing->parentWidget());
  ledger->showMinimized();
  // Whatever the minimising queued, run to its end (deletes as well).
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(ledger.isNull());
  EXPECT_TRUE(ledger->isVisible());
}

// A window asked for again while it stands behind another comes to the front.
TEST_F(MdiFrontTest, AWindowAskedForAgainComesToTheFront) {
  QLabel* display = Open(QStringLiteral("综合多栏账"));
  Open(QStringLiteral("多栏账查询"));
  ZwMain::FrontWindow(display);
  EXPECT_EQ(FrontBecomes(QStringLiteral("综合多栏账")), "综合多栏账");
}

// A launcher's window asked for again while it is minimised behind another
// comes back in front, maximised as it was, without a second take of its id.
TEST_F(MdiFrontTest, AMinimisedWindowLaunchedAgainComesBackRestored) {
  TaskLauncher launcher;
  int takes = 0;
  launcher.SetGate([&takes](const QString&, int mode) {
    if (mode == -1) ++takes;
    return true;
  });
  QPointer<QMdiSubWindow> ledger;
  launcher.Launch(QStringLiteral("GL0301"), [&]() -> QWidget* {
    auto* w = new QLabel(QStringLiteral("总账"));
    w->setWindowTitle(QStringLiteral("总账"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    ledger = Area()->addSubWindow(w);
    ledger->showMaximized();
    return ledger;
  });
  ASSERT_EQ(FrontBecomes(QStringLiteral("总账")), "总账");
  ledger->showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ledger->isMinimized(); }, kWaitMs));
  Open(QStringLiteral("发生额及余额表"));
  ASSERT_TRUE(ledger->isMinimized());
  EXPECT_EQ(launcher.Launch(QStringLiteral("GL0301"), {}), ledger.data());
  EXPECT_EQ(FrontBecomes(QStringLiteral("总账")), "总账");
  EXPECT_FALSE(ledger->isMinimized());
  EXPECT_TRUE(ledger->isMaximized()) << "not back to the state it was minimised from";
  EXPECT_EQ(takes, 1) << "the gate was asked again";
}

}  // namespace
