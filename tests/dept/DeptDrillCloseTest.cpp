// The department general ledgers' 明细 into the detail ledgers, the real
// windows on both sides, offscreen: the general ledger closed first, the
// detail ledger it opened used and closed after, and the functions of both
// given back to the task registry.
#include <QApplication>
#include <QPointer>

#include "DeptDetailFixture.h"
#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlDrillDownZzMxz.h"
#include "bookframe/ui/mdlDrillDownZzMxzUi.h"
#include "dept/ui/frmBmBmZZ.h"
#include "dept/ui/frmBmKmZZ.h"
#include "dept/ui/frmBmMxzBook.h"
#include "dept/ui/frmBmMxzOpen.h"
#include "dept/ui/frmBmZZOpen.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/ZwMainUi.h"
#include "support/LedgerWindowsShown.h"
#include "support/ProgramLogin.h"

namespace {

using dept::DeptDetailBook;
using dept::frmBmMxzBook;

class DeptDrillCloseTest : public DeptDetailFixture {
 protected:
  void SetUp() override {
    DeptDetailFixture::SetUp();
    if (IsSkipped()) return;
    DeptYear();
    programlogin::LogIn(*set_, 3, 20);
    if (HasFatalFailure()) return;
    auto env = [] { return ZwMain::gLedgerEnv.get(); };
    auto place = [](QWidget* w) { shownwindows::Place(w); };
    dept::RegisterDeptGeneralWindows(env, place);
    dept::RegisterDeptDetailWindows(env, place);
  }
  void TearDown() override {
    shownwindows::DeleteLeft<frmBmMxzBook, books::KeyedGeneralFrame>();
    for (const QString& n : LedgerWindows::Available()) LedgerWindows::Unregister(n);
    programlogin::LogOut();
    DeptDetailFixture::TearDown();
  }

  // `source`, a filled general ledger holding `sourceId`, drills 明细 into
  // `book` (function `targetId`); the source is closed first, then the
  // detail ledger is asked again for its choice and its 总账 opens the
  // general ledger anew, which holds its function again; both closed,
  // nothing stays held.
  template <typename Source>
  void CloseTheSourceFirst(Source* source, const QString& sourceId, DeptDetailBook book,
                           const QString& targetId) {
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->Grid()->HasDataRows());
    source->rDrillMXZ();
    QPointer<frmBmMxzBook> target = frmBmMxzBook::OpenWindow(book);
    ASSERT_FALSE(target.isNull());
    const int rows = target->Model().rowCount();
    ASSERT_GT(rows, 0);
    EXPECT_EQ(programlogin::HeldTasks(*set_), QStringList({sourceId, targetId}));

    QPointer<QDialog> conditions(&target->Conditions());
    QPointer<QWidget> general(source);
    shownwindows::Close(source);
    ASSERT_TRUE(general.isNull());
    ASSERT_FALSE(conditions.isNull()) << "the detail ledger's conditions went with the general ledger";
    EXPECT_EQ(programlogin::HeldTasks(*set_), QStringList{targetId});

    target->Rechoose();
    EXPECT_EQ(target->Model().rowCount(), rows);
    target->DrillGeneral();
    Source* again = shownwindows::Find<Source>();
    ASSERT_NE(again, nullptr) << "总账 opens the general ledger again";
    EXPECT_EQ(programlogin::HeldTasks(*set_), QStringList({sourceId, targetId}));
    shownwindows::Close(target);
    EXPECT_TRUE(target.isNull());
    EXPECT_TRUE(conditions.isNull()) << "the conditions go with their window";
    EXPECT_EQ(programlogin::HeldTasks(*set_), QStringList{sourceId});
    shownwindows::Close(again);
    EXPECT_EQ(programlogin::HeldTasks(*set_), QStringList());
  }
};

// The condition dialog of a drilled detail ledger was made over the general
// ledger that drilled, which deleted it when it closed while the detail
// ledger still held it: its next use and its own close freed it again.
TEST_P(DeptDrillCloseTest, TheAccountLedgersDetailOutlivesTheGeneralLedgerItCameFrom) {
  mdlDrillDownZzMxz::BmDrill d;
  d.account = QStringLiteral("660201");
  d.m1 = 1;
  d.m2 = 3;
  d.bm1 = QStringLiteral("0301");
  d.bm2 = QStringLiteral("0302");
  RecordingReporter reporter;
  ASSERT_EQ(mdlDrillDownZzMxz::DrillBmKmZZ(d, mdlDrillDownZzMxz::WindowServices(), reporter),
            mdlDrillDownZzMxz::DrillResult::Opened);
  CloseTheSourceFirst(shownwindows::Find<frmBmKmZZ>(), QStringLiteral("GL110101"), DeptDetailBook::ByAccount,
                      QStringLiteral("GL110201"));
}

TEST_P(DeptDrillCloseTest, TheDepartmentLedgersDetailOutlivesTheGeneralLedgerItCameFrom) {
  mdlDrillDownZzMxz::BmDrill d;
  d.dept = QStringLiteral("0301");
  d.m1 = 1;
  d.m2 = 3;
  RecordingReporter reporter;
  ASSERT_EQ(mdlDrillDownZzMxz::DrillBmBmZZ(d, mdlDrillDownZzMxz::WindowServices(), reporter),
            mdlDrillDownZzMxz::DrillResult::Opened);
  CloseTheSourceFirst(shownwindows::Find<frmBmBmZZ>(), QStringLiteral("GL110102"), DeptDetailBook::ByDept,
                      QStringLiteral("GL110202"));
}

INSTANTIATE_TEST_SUITE_P(Engines, DeptDrillCloseTest, kTestEngines, TestEngineName);

}  // namespace
