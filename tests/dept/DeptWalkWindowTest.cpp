// A user's round through 部门三栏明细账 from its menu (bookwalk::Walk).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "DeptDetailFixture.h"
#include "dept/ui/frmBmMxzBook.h"
#include "dept/ui/frmBmMxzCon.h"
#include "dept/ui/frmBmMxzOpen.h"
#include "outside/ZwMainCommon.h"
#include "support/BookWalk.h"
#include "support/MessageRecorder.h"
#include "support/ProgramLogin.h"

namespace {

using dept::DeptDetailBook;
using dept::frmBmMxzBook;

class DeptWalkWindowTest : public DeptDetailFixture {
 protected:
  void SetUp() override {
    DeptDetailFixture::SetUp();
    if (IsSkipped()) return;
    DeptYear();
    programlogin::LogIn(*set_, 3, 20);
    if (HasFatalFailure()) return;
    dept::RegisterDeptDetailWindows([] { return ZwMain::gLedgerEnv.get(); },
                                    [](QWidget* w) {
                                      w->resize(1280, 560);
                                      w->show();
                                    });
  }
  void TearDown() override {
    while (frmBmMxzBook* w = frmBmMxzBook::OpenWindow(DeptDetailBook::ThreeColumn)) delete w;
    for (const char* name : {"部门科目明细账", "部门明细账", "部门三栏明细账", "部门三栏明细账打印"})
      LedgerWindows::Unregister(QString::fromUtf8(name));
    programlogin::LogOut();
    DeptDetailFixture::TearDown();
  }
  // 部门三栏明细账 from the menu, its dialog answered with 660201, 销售部,
  // months 2-3 and the unposted lines; the window it made, or null.
  static frmBmMxzBook* FromMenu() {
    const QString func = QStringLiteral("GL110203");
    bookwalk::TakeFunction(func);
    auto answer = WhenRefShows([](QWidget* w) {
      auto* dlg = qobject_cast<dept::frmBmMxzCon*>(w);
      if (!dlg) {
        ADD_FAILURE() << "not the condition dialog: " << w->metaObject()->className();
        w->close();
        return;
      }
      EXPECT_TRUE(dlg->SelectAccount(QStringLiteral("660201")));
      dlg->txtBm->setText(QStringLiteral("销售部"));
      dlg->CboMonth1->setCurrentIndex(dlg->CboMonth1->findData(2));
      dlg->CboMonth2->setCurrentIndex(dlg->CboMonth2->findData(3));
      dlg->chkInclude->setChecked(true);
      if (dlg->Confirm())
        dlg->accept();
      else
        dlg->reject();
    });
    RecordingReporter reporter;
    EXPECT_TRUE(
        LedgerWindows::Open(QStringLiteral("部门三栏明细账"), {{QStringLiteral("funcId"), func}}, reporter));
    EXPECT_TRUE(answer->shown);
    return frmBmMxzBook::OpenWindow(DeptDetailBook::ThreeColumn);
  }
};

TEST_P(DeptWalkWindowTest, MenuQueryDrillPrintExitAndMenuAgain) {
  frmBmMxzBook* w = FromMenu();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Model().rowCount(), 8);
  bookwalk::Walk<frmBmMxzBook>(w,
                               {QStringLiteral("walk_dept_slmxz"), dept::bmmxz::kColumns,
                                dept::bmmxz::kVoucher, dept::bmmxz::kDigest, QStringLiteral("316.00")},
                               FromMenu,
                               [] { return frmBmMxzBook::OpenWindow(DeptDetailBook::ThreeColumn); });
}

INSTANTIATE_TEST_SUITE_P(Engines, DeptWalkWindowTest, kTestEngines, TestEngineName);

}  // namespace
