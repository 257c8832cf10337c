// 退出 of 个人往来两清 and 个人往来催款单 shown in a child frame of the main
// window: their 退出 closed only the window inside the frame, which stayed
// empty with its close box (still listed under 窗口); the item opened again
// showed its dialog over that empty frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "GrClearFixture.h"
#include "bookframe/LedgerWindows.h"
#include "individual/ui/frmGrDun.h"
#include "individual/ui/frmGrQl.h"
#include "individual/ui/frmGrQlOpen.h"
#include "outside/EngineReporter.h"
#include "support/ExitInFrame.h"

namespace {

class GrToolExitTest : public GrClearFixture {
 protected:
  void SetUp() override {
    GrClearFixture::SetUp();
    Line({.period = 1, .day = 5, .debitFen = 150000, .digest = "出差借款"});
    Line({.period = 2, .day = 6, .creditFen = 100000, .digest = "报销"});
    area_.resize(1100, 600);
    area_.show();
    individual::RegisterIndividualClearingWindows(
        [this] { return &Env(); }, [this](QWidget* w) { area_.addSubWindow(w)->showMaximized(); });
  }
  void TearDown() override {
    for (QMdiSubWindow* f : area_.subWindowList()) delete f;
    LedgerWindows::Unregister(QStringLiteral("个人往来清理"));
    LedgerWindows::Unregister(QStringLiteral("个人往来催款单"));
    GrClearFixture::TearDown();
  }
  // Frames of the area still shown, and those of them without a window.
  int Frames() const {
    int n = 0;
    for (QMdiSubWindow* f : area_.subWindowList())
      if (!f->isHidden()) ++n;
    return n;
  }
  int EmptyFrames() const {
    int n = 0;
    for (QMdiSubWindow* f : area_.subWindowList())
      if (!f->isHidden() && (!f->widget() || f->widget()->isHidden())) ++n;
    return n;
  }
  QMdiArea area_;
};

TEST_P(GrToolExitTest, ExitLeavesNoFrameAndTheWindowOpensAgain) {
  const QVariantMap args = {{QStringLiteral("SelKmCode"), QStringLiteral("122101")},
                            {QStringLiteral("SelBmCode"), QStringLiteral("01")},
                            {QStringLiteral("SelGrCode"), QStringLiteral("001")}};
  for (const char* name : {"个人往来清理", "个人往来催款单"}) {
    SCOPED_TRACE(name);
    for (int round = 0; round < 2; ++round) {
      RecordingReporter reporter;
      ASSERT_TRUE(LedgerWindows::Open(QString::fromUtf8(name), args, reporter));
      ASSERT_EQ(Frames(), 1) << "round " << round;
      QPointer<QMdiSubWindow> frame = area_.subWindowList().first();
      QPointer<QWidget> window = frame->widget();
      ASSERT_TRUE(qobject_cast<frmGRWLLQ*>(window) || qobject_cast<frmGRWLDZD*>(window));
      const ExitOutcome out = ChooseExit(window);
      ASSERT_TRUE(out.hasExit);
      EXPECT_TRUE(out.frameGone) << "the empty frame stays";
      EXPECT_TRUE(out.windowGone);
      EXPECT_EQ(EmptyFrames(), 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, GrToolExitTest, kTestEngines, TestEngineName);

}  // namespace
