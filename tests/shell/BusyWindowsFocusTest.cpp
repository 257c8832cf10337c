// Windows that disable themselves while they print or post have the keys
// again after: the button clicked holds them, so that the next Enter, Esc
// or Alt+letter reaches the window in front. Qt takes the focus out of a
// disabled window and never gave it back, so a key after the act went
// nowhere.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>

#include "multicol/ui/frmDlPrn.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "posting/ui/frmpost1.h"
#include "support/LedgerEnvFixture.h"
#include "support/MessageRecorder.h"
#include "support/PlatformInput.h"

namespace {

// A window readied for its act and the button the act is clicked on.
struct Opened {
  std::unique_ptr<QWidget> window;
  QPushButton* button = nullptr;
};

struct BusyCase {
  const char* tag;
  std::function<Opened(LedgerEnv&)> open;
  QString said;  // part of the message the act ends with
};

void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.tag; }

// The reporter of a window made here, living as long as the test program.
RecordingReporter& Reporter() {
  static RecordingReporter reporter;
  return reporter;
}

class BusyWindowsFocusTest : public LedgerEnvFixture, public ::testing::WithParamInterface<BusyCase> {
 protected:
  MessageRecorder messages_;
};

TEST_P(BusyWindowsFocusTest, TheClickedButtonHoldsTheKeysOnceTheActIsDone) {
  Opened o = GetParam().open(*env);
  ASSERT_NE(o.button, nullptr);
  o.window->show();
  o.window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(o.window.get()));
  Reporter().said.clear();
  platforminput::Click(o.button);
  const QString said = (messages_.Texts() << Reporter().LastText()).join(QLatin1Char('|'));
  EXPECT_TRUE(said.contains(GetParam().said)) << said.toStdString();
  EXPECT_TRUE(o.window->isEnabled());
  QWidget* focus = QApplication::focusWidget();
  EXPECT_TRUE(focus && o.window->isAncestorOf(focus));
  EXPECT_EQ(focus, o.button);
}

const BusyCase kCases[] = {
    // A ledger deleted after the window listed it prints nothing.
    {"BatchPrint",
     [](LedgerEnv& env) {
       auto w = std::make_unique<frmDlPrn>(env);
       w->cboDlz->addItem(QStringLiteral("已删除的多栏账"));
       w->cboDlz->setCurrentIndex(w->cboDlz->count() - 1);
       QPushButton* print = w->cmdCommit;
       return Opened{std::move(w), print};
     },
     QString()},
    // Choosing the vouchers fails in the database: said, and the wizard
    // stays at the range.
    {"Posting",
     [](LedgerEnv& env) {
       // One audited voucher of January for the range to offer.
       const QString insert = QStringLiteral(
           "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, "
           "ccheck, "
           "cdigest, ccode, md, mc) SELECT 0, 1, csign, isignseq, 1, ?, '2025-01-15', '制单人', '李审核', "
           "'提现', "
           "?, ?, ? FROM dsign WHERE csign = '收'");
       env.Conn().Execute(insert, {1, QStringLiteral("1001"), 3000000, 0});
       env.Conn().Execute(insert, {2, QStringLiteral("6001"), 0, 3000000});
       env.Conn().Execute(QStringLiteral("ALTER TABLE GL_mpostcond1 RENAME TO GL_mpostcond1_gone"));
       auto w = std::make_unique<frmpost1>(env, QStringLiteral("演示主管"), &Reporter());
       EXPECT_TRUE(w->CreateData());
       w->cmdSelectAll->click();
       QPushButton* next = w->cmdNext;
       return Opened{std::move(w), next};
     },
     QStringLiteral("GL_mpostcond1")},
};

INSTANTIATE_TEST_SUITE_P(Windows, BusyWindowsFocusTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BusyCase>& info) {
                           return std::string(info.param.tag);
                         });

}  // namespace
