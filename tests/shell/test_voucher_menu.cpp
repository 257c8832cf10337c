// 填制凭证 of the main window runs the voucher component's entry task, which
// asks the task gate for GL0201 before any window opens.
#include <gtest/gtest.h>

#include <QAction>

#include "outside/LedgerEnv.h"
#include "outside/LoginSession.h"
#include "shell/ZwMain.h"
#include "shell/ui/frmMain.h"
#include "shell_start_support.h"
#include "support/TestAccountSet.h"
#include "voucher/clsPZ.h"

namespace {

class VoucherMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    ZwMain::gRunMode = QStringLiteral("ZW");
    clsPZ::RegisterWindow(0, [this](clsPZ&, VoucherTask& task) { states << task.PzState; });
    clsPZ::RegisterWindow(9, [this](clsPZ&, VoucherTask& task) { states << task.PzState; });
  }
  void TearDown() override {
    clsPZ::UnregisterWindow(0);
    clsPZ::UnregisterWindow(9);
    ZwMain::gLedgerEnv.reset();
    ZwMain::gLoginSession.reset();
    ZwMain::gRunMode.clear();
  }
  void LogIn(const TestAccountSet::Operator& who) {
    ZwMain::gLedgerEnv = std::make_unique<LedgerEnv>();
    ZwMain::gLedgerEnv->Init(&set.sys(), set.accConnText(), set.accId(), set.year(), who.id,
                             QDate(TestAccountSet::kYear, 3, 15));
    ZwMain::gLoginSession = std::make_unique<LoginSession>();
    int result = 0;
    ZwMain::gLoginSession->Login("GL", who.id, set.portalToken(who.id), set.accId(),
                                 QString::number(set.year()), "2025-03-15", "", result);
    ASSERT_EQ(result, -1) << ZwMain::gLoginSession->ErrDescription().toStdString();
  }
  TestAccountSet set = TestAccountSet::Create();
  QList<int> states;
};

TEST_F(VoucherMenu, EntryOpensTheFillWindowForAnOperatorWithTheRight) {
  LogIn(set.supervisor());
  MessageRecorder messages;
  frmMain w;
  w.LayoutMenus();
  ASSERT_TRUE(w.Bar("barTZPZ")->isEnabled());
  w.Bar("barTZPZ")->trigger();
  EXPECT_EQ(states, QList<int>{0});
  EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join("|").toStdString();
  // The task was given back: a second entry is granted again.
  w.Bar("barTZPZ")->trigger();
  EXPECT_EQ(states.size(), 2);
}

TEST_F(VoucherMenu, VoucherPrintStartsThePrintStyleOfTheComponent) {
  LogIn(set.supervisor());
  MessageRecorder messages;
  frmMain w;
  w.LayoutMenus();
  ASSERT_TRUE(w.Bar("barDYPZ")->isEnabled());
  w.Bar("barDYPZ")->trigger();
  EXPECT_EQ(states, QList<int>{9});
  EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join("|").toStdString();
}

TEST_F(VoucherMenu, EntryIsRefusedWithoutTheRightAndOpensNothing) {
  set.withGrant(set.plain().id, "GL0301");  // a ledger right, but not voucher entry
  LogIn(set.plain());
  MessageRecorder messages;
  frmMain w;
  w.LayoutMenus();
  w.Bar("barTZPZ")->trigger();
  EXPECT_TRUE(states.isEmpty());
  ASSERT_EQ(messages.Texts().size(), 1);
  EXPECT_FALSE(messages.Texts()[0].trimmed().isEmpty());
}

}  // namespace
