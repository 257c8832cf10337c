// A user's round through 项目明细账 from its menu (bookwalk::Walk).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "XmMxzFixture.h"
#include "outside/ZwMainCommon.h"
#include "project/ui/frmXmMxzBook.h"
#include "project/ui/frmXmMxzCon.h"
#include "project/ui/frmXmMxzOpen.h"
#include "support/BookWalk.h"
#include "support/MessageRecorder.h"
#include "support/ProgramLogin.h"

namespace {

using project::frmXmMxzBook;
using project::XmMxzBook;

class XmWalkWindowTest : public XmMxzFixture {
 protected:
  void SetUp() override {
    XmMxzFixture::SetUp();
    if (IsSkipped()) return;
    ProjectYear();
    programlogin::LogIn(*set_, 3, 20);
    if (HasFatalFailure()) return;
    project::RegisterProjectDetailWindows([] { return ZwMain::gLedgerEnv.get(); },
                                          [](QWidget* w) {
                                            w->resize(1280, 560);
                                            w->show();
                                          });
  }
  void TearDown() override {
    while (frmXmMxzBook* w = frmXmMxzBook::OpenWindow(XmMxzBook::ByProject)) delete w;
    for (const char* name : {"项目明细账", "项目科目明细账", "项目三栏明细账", "项目分类明细账"})
      LedgerWindows::Unregister(QString::fromUtf8(name));
    programlogin::LogOut();
    XmMxzFixture::TearDown();
  }
  // 项目明细账 from the menu, its dialog answered with 办公楼, months 1-3
  // and the unposted lines; the window it made, or null.
  static frmXmMxzBook* FromMenu() {
    const QString func = QStringLiteral("IM120402");
    bookwalk::TakeFunction(func);
    auto answer = WhenRefShows([](QWidget* w) {
      auto* dlg = qobject_cast<project::frmXmMxzCon*>(w);
      if (!dlg) {
        ADD_FAILURE() << "not the condition dialog: " << w->metaObject()->className();
        w->close();
        return;
      }
      dlg->txtXm->setText(QStringLiteral("办公楼"));
      dlg->CboMonth1->setCurrentIndex(dlg->CboMonth1->findData(1));
      dlg->CboMonth2->setCurrentIndex(dlg->CboMonth2->findData(3));
      dlg->chkInclude->setChecked(true);
      if (dlg->Confirm())
        dlg->accept();
      else
        dlg->reject();
    });
    RecordingReporter reporter;
    EXPECT_TRUE(
        LedgerWindows::Open(QStringLiteral("项目明细账"), {{QStringLiteral("funcId"), func}}, reporter));
    EXPECT_TRUE(answer->shown);
    return frmXmMxzBook::OpenWindow(XmMxzBook::ByProject);
  }
};

TEST_P(XmWalkWindowTest, MenuQueryDrillPrintExitAndMenuAgain) {
  frmXmMxzBook* w = FromMenu();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Model().rowCount(), 15);
  bookwalk::Walk<frmXmMxzBook>(
      w,
      {QStringLiteral("walk_project_xmmxz"), project::xmmxz::kColumns, project::xmmxz::kVoucher,
       project::xmmxz::kDigest, QStringLiteral("1,450.00")},
      FromMenu, [] { return frmXmMxzBook::OpenWindow(XmMxzBook::ByProject); });
}

INSTANTIATE_TEST_SUITE_P(Engines, XmWalkWindowTest, kTestEngines, TestEngineName);

}  // namespace
