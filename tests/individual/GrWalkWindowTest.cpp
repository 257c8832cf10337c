// A user's round through 个人三栏明细账 from its menu (bookwalk::Walk).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "GrMxzFixture.h"
#include "individual/ui/frmGrmxBook.h"
#include "individual/ui/frmGrmxOpen.h"
#include "outside/ZwMainCommon.h"
#include "support/BookWalk.h"
#include "support/MessageRecorder.h"
#include "support/ProgramLogin.h"

namespace {

using individual::frmGrmxBook;
using individual::GrMxzBook;

class GrWalkWindowTest : public GrMxzFixture {
 protected:
  void SetUp() override {
    GrMxzFixture::SetUp();
    if (IsSkipped()) return;
    PersonQuarter();
    programlogin::LogIn(*set_, 3, 20);
    if (HasFatalFailure()) return;
    individual::RegisterIndividualDetailWindows([] { return ZwMain::gLedgerEnv.get(); },
                                                [](QWidget* w) {
                                                  w->resize(1280, 560);
                                                  w->show();
                                                });
  }
  void TearDown() override {
    while (frmGrmxBook* w = frmGrmxBook::OpenWindow(GrMxzBook::ThreeColumn)) delete w;
    for (GrMxzBook b : {GrMxzBook::ByAccount, GrMxzBook::ByDept, GrMxzBook::ByPerson, GrMxzBook::ThreeColumn})
      LedgerWindows::Unregister(individual::TitleOf(b));
    programlogin::LogOut();
    GrMxzFixture::TearDown();
  }
  // 个人三栏明细账 from the menu, its dialog answered with 122101, 王五 and
  // the quarter; the window it made, or null.
  static frmGrmxBook* FromMenu() {
    const QString func = QStringLiteral("GL100204");
    bookwalk::TakeFunction(func);
    auto answer = WhenRefShows([](QWidget* w) {
      auto* dlg = qobject_cast<individual::frmGrmxCond*>(w);
      if (!dlg) {
        ADD_FAILURE() << "not the condition dialog: " << w->metaObject()->className();
        w->close();
        return;
      }
      EXPECT_TRUE(dlg->SelectAccount(QStringLiteral("122101")));
      dlg->txtPerson->setText(QStringLiteral("王五"));
      dlg->cboMonthStart->setCurrentIndex(1);
      dlg->cboMonthEnd->setCurrentIndex(3);
      if (dlg->Confirm())
        dlg->accept();
      else
        dlg->reject();
    });
    RecordingReporter reporter;
    EXPECT_TRUE(
        LedgerWindows::Open(QStringLiteral("个人三栏明细账"), {{QStringLiteral("funcId"), func}}, reporter));
    EXPECT_TRUE(answer->shown);
    return frmGrmxBook::OpenWindow(GrMxzBook::ThreeColumn);
  }
};

TEST_P(GrWalkWindowTest, MenuQueryDrillPrintExitAndMenuAgain) {
  frmGrmxBook* w = FromMenu();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Model().rowCount(), 7);
  bookwalk::Walk<frmGrmxBook>(
      w,
      {QStringLiteral("walk_gr_slmxz"), individual::grmxz::kColumns, individual::grmxz::kVoucher,
       individual::grmxz::kDigest, QStringLiteral("170.00")},
      FromMenu, [] { return frmGrmxBook::OpenWindow(GrMxzBook::ThreeColumn); });
}

INSTANTIATE_TEST_SUITE_P(Engines, GrWalkWindowTest, kTestEngines, TestEngineName);

}  // namespace
