// The individual balance table's 明细 into the detail ledger, the real
// windows on both sides, offscreen: the balance table closed first, the
// detail ledger it opened used and closed after, and the functions of both
// given back to the task registry.
#include <QApplication>
#include <QPointer>

#include "GrYeFixture.h"
#include "bookframe/LedgerWindows.h"
#include "individual/ui/frmGrYe.h"
#include "individual/ui/frmGrYeOpen.h"
#include "individual/ui/frmGrmxBook.h"
#include "individual/ui/frmGrmxOpen.h"
#include "outside/ui/ZwMainTasks.h"
#include "support/LedgerWindowsShown.h"
#include "support/ProgramLogin.h"

namespace {

using individual::frmGrmxBook;
using individual::GrMxzBook;

class GrDrillCloseTest : public GrYeFixture {
 protected:
  void SetUp() override {
    GrYeFixture::SetUp();
    if (IsSkipped()) return;
    FixtureYear();
    programlogin::LogIn(*set_, 3, 20);
    if (HasFatalFailure()) return;
    auto env = [] { return ZwMain::gLedgerEnv.get(); };
    individual::RegisterIndividualBalanceWindows(env, shownwindows::Place);
    individual::RegisterIndividualDetailWindows(env, shownwindows::Place);
  }
  void TearDown() override {
    shownwindows::DeleteLeft<frmGrmxBook, frmGrYe>();
    for (const QString& n : LedgerWindows::Available()) LedgerWindows::Unregister(n);
    if (ZwMain::gLoginSession) programlogin::LogOut();
    GrYeFixture::TearDown();
  }
};

// The detail ledger's condition dialog was made over the balance table that
// drilled, which deleted it when it closed while the detail ledger still
// held it: the detail ledger's next use and its own close freed it again.
TEST_P(GrDrillCloseTest, TheDetailLedgerOutlivesTheBalanceTableItCameFrom) {
  ASSERT_TRUE(ZwMain::CheckTask(QStringLiteral("GL100102"), -1));
  frmGrYe* source = individual::OpenGrYe(*ZwMain::gLedgerEnv, basGrwl::YebKind::PersonsOfDept,
                                         {{QStringLiteral("funcId"), QStringLiteral("GL100102")},
                                          {QStringLiteral("SelKmCode"), QStringLiteral("122101")},
                                          {QStringLiteral("SelBmCode"), QStringLiteral("01")},
                                          {QStringLiteral("m1"), 1},
                                          {QStringLiteral("m2"), 3}},
                                         nullptr, shownwindows::Place);
  ASSERT_NE(source, nullptr);
  source->rDrillMXZ();
  QPointer<frmGrmxBook> detail = frmGrmxBook::OpenWindow(GrMxzBook::ByDept);
  ASSERT_FALSE(detail.isNull());
  const int rows = detail->Model().rowCount();
  ASSERT_GT(rows, 0);
  EXPECT_EQ(programlogin::HeldTasks(*set_), QStringList({"GL100102", "GL100202"}));

  QPointer<QDialog> conditions(&detail->Conditions());
  QPointer<QWidget> table(source);
  shownwindows::Close(source);
  ASSERT_TRUE(table.isNull());
  ASSERT_FALSE(conditions.isNull()) << "the detail ledger's conditions went with the balance table";
  EXPECT_EQ(programlogin::HeldTasks(*set_), QStringList{"GL100202"});

  detail->Rechoose();
  EXPECT_EQ(detail->Model().rowCount(), rows);
  shownwindows::Close(detail);
  EXPECT_TRUE(detail.isNull());
  EXPECT_TRUE(conditions.isNull()) << "the conditions go with their window";
  EXPECT_EQ(programlogin::HeldTasks(*set_), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Engines, GrDrillCloseTest, kTestEngines, TestEngineName);

}  // namespace
