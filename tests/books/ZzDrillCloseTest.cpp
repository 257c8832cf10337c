// The general ledger's 明细 into the detail ledger, the real windows on both
// sides, offscreen: the general ledger closed first, the detail ledger it
// opened used and closed after.
#include <QPointer>
#include <QTableView>

#include "YebFixture.h"
#include "bookframe/LedgerWindows.h"
#include "books/ui/BookWindows.h"
#include "books/ui/ZzWindow.h"
#include "books/ui/frmMxz.h"
#include "books/ui/frmMxzCond.h"
#include "outside/EngineReporter.h"

namespace {

using books::frmMxz;
using books::frmMxzCond;

class ZzDrillCloseTest : public YebFixture {
 protected:
  void SetUp() override {
    YebFixture::SetUp();
    if (IsSkipped()) return;
    FixtureYear();
  }
  void TearDown() override {
    LedgerWindows::Unregister(LedgerWindows::kDetailLedger);
    LedgerWindows::Unregister(LedgerWindows::kJournal);
    YebFixture::TearDown();
  }
};

// The detail ledger's condition dialog was made over the general ledger
// that drilled, which deleted it when it closed while the detail ledger
// still held it: the detail ledger's next query and its own close freed it
// again.
TEST_P(ZzDrillCloseTest, TheDetailLedgerOutlivesTheGeneralLedgerItCameFrom) {
  QList<QPointer<QWidget>> shown;
  books::RegisterBookWindows([this] { return &Env(); }, [&shown](QWidget* w) { shown << w; });
  auto* zz = new ZzWindow(Env());
  RecordingReporter reporter;
  zz->SetReporter(&reporter);
  zz->SetGate([](const QString&, int) { return true; });
  zz->SetAccounts({{"6001", "主营业务收入"}}, false);
  int month = -1;
  for (int r = 0; r < static_cast<int>(zz->Rows().size()) && month < 0; ++r)
    if (zz->Rows()[static_cast<size_t>(r)].kind == books::RowKind::MonthTotal) month = r;
  ASSERT_GE(month, 0);
  zz->Grid()->setCurrentIndex(zz->Grid()->model()->index(month, 0));
  zz->DrillMxz();
  ASSERT_EQ(shown.size(), 1) << reporter.LastText().toStdString();
  QPointer<frmMxz> detail = qobject_cast<frmMxz*>(shown[0].data());
  ASSERT_FALSE(detail.isNull());
  const int rows = detail->Model().rowCount();
  ASSERT_GT(rows, 0);

  QPointer<frmMxzCond> conditions = detail->findChild<frmMxzCond*>();
  ASSERT_FALSE(conditions.isNull()) << "the detail ledger's conditions are the general ledger's child";
  delete zz;
  ASSERT_FALSE(conditions.isNull());
  EXPECT_TRUE(detail->Query());
  EXPECT_EQ(detail->Model().rowCount(), rows);
  delete detail.data();
  EXPECT_TRUE(conditions.isNull()) << "the conditions go with their window";
}

INSTANTIATE_TEST_SUITE_P(Engines, ZzDrillCloseTest, kTestEngines, TestEngineName);

}  // namespace
