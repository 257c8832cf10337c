// The individual balance tables' 明细 into the detail ledgers, the real
// windows on both sides, offscreen: the balance table closed first, the
// detail ledger it opened used and closed after, and the functions of both
// given back to the task registry; the month label of the ledger drilled
// to.
#include <QApplication>
#include <QLabel>
#include <QPointer>

#include "GrYeFixture.h"
#include "bookframe/LedgerWindows.h"
#include "individual/ui/frmGrSlYe.h"
#include "individual/ui/frmGrYe.h"
#include "individual/ui/frmGrYeOpen.h"
#include "individual/ui/frmGrmxBook.h"
#include "individual/ui/frmGrmxOpen.h"
#include "outside/ui/ReVivo.h"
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
    shownwindows::DeleteLeft<frmGrmxBook, frmGrYe, frmGrSlYe>();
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

// The three-column balance table's 明细 opens the three-column detail
// ledger of the row's month, and its month label says so: the month's text
// twice for a month row, blanks for the row brought forward from the year
// before (a row of no month, whose ledger holds no month's lines).
struct MonthDrill {
  const char* row;    // the first cells of the row drilled from
  const char* label;  // the month label of the ledger it opens
};

TEST_P(GrDrillCloseTest, TheDetailLedgerSaysTheMonthOfTheRowDrilledFrom) {
  const MonthDrill drills[] = {{"|||上年结转", "月份：       -       "},
                               {"02|||本月合计", "月份：2026.02-2026.02"}};
  for (const MonthDrill& d : drills) {
    SCOPED_TRACE(d.row);
    frmGrSlYe* table = individual::OpenGrSlYe(*ZwMain::gLedgerEnv,
                                              {{QStringLiteral("funcId"), QString()},
                                               {QStringLiteral("SelKmCode"), QStringLiteral("122101")},
                                               {QStringLiteral("SelBmCode"), QStringLiteral("01")},
                                               {QStringLiteral("SelGrCode"), QStringLiteral("001")}},
                                              nullptr, shownwindows::Place);
    ASSERT_NE(table, nullptr);
    ReVivo* grid = table->Grid();
    int row = -1;
    for (int r = grid->FixedRows(); r < grid->Rows() && row < 0; ++r) {
      QString cells;
      for (int c = 0; c < 4; ++c) cells += (c ? QStringLiteral("|") : QString()) + grid->TextMatrix(r, c);
      if (cells == QString::fromUtf8(d.row)) row = r;
    }
    ASSERT_GE(row, 0) << "no such row";
    grid->SetRow(row);
    table->rDrillMXZ();
    QPointer<frmGrmxBook> detail = frmGrmxBook::OpenWindow(GrMxzBook::ThreeColumn);
    ASSERT_FALSE(detail.isNull()) << "no detail ledger opened";
    auto* label = detail->findChild<QLabel*>(QStringLiteral("lblDate"));
    ASSERT_NE(label, nullptr);
    const QString year = QString::number(set_->year());
    EXPECT_EQ(label->text().toStdString(),
              QString::fromUtf8(d.label).replace(QStringLiteral("2026"), year).toStdString());
    shownwindows::Close(detail);
    shownwindows::Close(table);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, GrDrillCloseTest, kTestEngines, TestEngineName);

}  // namespace
