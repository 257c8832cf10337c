// 退出 of 客户往来两清 and 客户往来催款单 shown in a child frame of the main
// window: their 退出 closed only the window inside the frame, which stayed
// empty with its close box; choosing the item again showed the form over
// the empty frame. Now the frame goes and the item opens again at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>

#include "PartnerClearFixture.h"
#include "partner/ui/frmDwCkdCond.h"
#include "partner/ui/frmDwLqCond.h"
#include "partner/ui/frmDwLqOpen.h"
#include "support/ExitInFrame.h"
#include "support/ModalAnswer.h"

using namespace partner;

namespace {

class PartnerToolExitTest : public PartnerClearFixture {
 protected:
  void TearDown() override {
    for (QMdiSubWindow* f : area_.subWindowList()) delete f;
    PartnerClearFixture::TearDown();
  }
  QMdiArea area_;
};

TEST_P(PartnerToolExitTest, ExitLeavesNoFrameAndTheItemOpensAgainAtOnce) {
  Line(DwLine{.period = 1, .day = 5, .debitFen = 150000, .bill = "F1", .digest = "销售货物"});
  Line(DwLine{.period = 2, .day = 6, .creditFen = 100000, .digest = "收款"});
  area_.resize(1100, 600);
  area_.show();
  const books::Placer place = [this](QWidget* w) { area_.addSubWindow(w)->showMaximized(); };
  const struct {
    const char* what;
    std::function<void(QWidget*)> answer;
    std::function<QWidget*()> open;
  } cases[] = {
      {"客户往来两清",
       [](QWidget* dlg) {
         auto* form = qobject_cast<frmDwLqCond*>(dlg);
         ASSERT_NE(form, nullptr);
         form->txtKH->setText(QStringLiteral("宏远商贸"));
         form->accept();
       },
       [&] { return ShowDwLq(Env(), Side::Customer, QStringLiteral("XM"), nullptr, place); }},
      {"客户往来催款单",
       [](QWidget* dlg) {
         auto* form = qobject_cast<frmDwCkdCond*>(dlg);
         ASSERT_NE(form, nullptr);
         form->Txtkh->setText(QStringLiteral("宏远商贸"));
         form->TxtJZRQ->setText(QStringLiteral("2025-03-31"));
         form->accept();
       },
       [&] { return ShowDwCkd(Env(), Side::Customer, QStringLiteral("XM"), nullptr, place); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int round = 0; round < 2; ++round) {
      auto form = WhenRefShows(c.answer);
      QPointer<QWidget> window = c.open();
      EXPECT_TRUE(form->shown) << "round " << round << ": the form comes first";
      ASSERT_NE(window, nullptr) << "round " << round;
      ASSERT_EQ(area_.subWindowList().size(), 1) << "round " << round;
      QPointer<QMdiSubWindow> frame = area_.subWindowList().first();
      EXPECT_EQ(frame->widget(), window.data());
      const ExitOutcome out = ChooseExit(window);
      ASSERT_TRUE(out.hasExit);
      EXPECT_TRUE(out.frameGone) << "the empty frame stays";
      EXPECT_TRUE(out.windowGone);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerToolExitTest, kTestEngines, TestEngineName);

}  // namespace
