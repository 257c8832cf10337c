// 填制凭证 of the main window runs the voucher component's entry task, which
// asks the task gate for GL0201 before any window opens.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "bookframe/LedgerWindows.h"
#include "outside/CyPzZy.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/LoginSession.h"
#include "shell/ZwMain.h"
#include "shell/ui/ZwMainVouchers.h"
#include "shell/ui/frmMain.h"
#include "shell_start_support.h"
#include "support/TestAccountSet.h"
#include "voucher/clsPZ.h"

namespace {

// PzMode::Linked is left out here: the drill test registers and unregisters that window itself.
constexpr PzMode kModes[] = {PzMode::Fill, PzMode::Audit, PzMode::Query, PzMode::CashierSign, PzMode::Print};

// Runs the main window's voucher items against a test account set with recording callbacks in
// place of the voucher windows. A test logs in, triggers a menu item and compares the modes
// gathered in states, so an empty list means no voucher window was reached.
class VoucherMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    ZwMain::gRunMode = QStringLiteral("ZW");
    // The callbacks hold this fixture's address, so TearDown has to unregister every mode
    // registered here before the fixture is destroyed.
    for (PzMode s : kModes)
      clsPZ::RegisterWindow(s, [this](clsPZ&, VoucherTask& task) { states << task.PzState; });
  }
  void TearDown() override {
    for (PzMode s : kModes) clsPZ::UnregisterWindow(s);
    // The environment was given a pointer to set.sys(). Resetting it here ends it while set is
    // still alive, as members are destroyed only after TearDown.
    ZwMain::gLedgerEnv.reset();
    ZwMain::gLoginSession.reset();
    ZwMain::gRunMode.clear();
  }
  // Fills the global environment and session that the shell reads, both for the same operator, set
  // and year. The ASSERT leaves only this helper, not the calling test.
  void LogIn(const TestAccountSet::Operator& who) {
    ZwMain::gLedgerEnv = std::make_unique<LedgerEnv>();
    ZwMain::gLedgerEnv->Init(&set.sys(), set.accConnText(), set.accId(), set.year(), who.id,
                             QDate(TestAccountSet::kYear, 3, 15));
    ZwMain::gLoginSession = std::make_unique<LoginSession>();
    // Starts at a value other than the expected -1, so a Login that never sets it fails the check.
    int result = 0;
    ZwMain::gLoginSession->Login("GL", who.id, set.portalToken(who.id), set.accId(),
                                 QString::number(set.year()), "2025-03-15", "", result);
    ASSERT_EQ(result, -1) << ZwMain::gLoginSession->ErrDescription().toStdString();
  }
  TestAccountSet set = TestAccountSet::Create();
  QList<PzMode> states;
};

TEST_F(VoucherMenu, EntryOpensTheFillWindowForAnOperatorWithTheRight) {
  LogIn(set.supervisor());
  MessageRecorder messages;
  frmMain w;
  w.LayoutMenus();
  ASSERT_TRUE(w.Bar("barTZPZ")->isEnabled());
  // trigger() calls the connected slots directly, so states can be compared at once without
  // running an event loop.
  w.Bar("barTZPZ")->trigger();
  EXPECT_EQ(states, QList<PzMode>{PzMode::Fill});
  EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join("|").toStdString();
  // The task was given back: a second entry is granted again.
  w.Bar("barTZPZ")->trigger();
  EXPECT_EQ(states.size(), 2);
}

TEST_F(VoucherMenu, AuditCashierAndQueryItemsStartTheirTasks) {
  LogIn(set.supervisor());
  MessageRecorder messages;
  frmMain w;
  w.LayoutMenus();
  for (const char* bar : {"barSHPZ", "barCNQZ", "barCXPZ"}) {
    ASSERT_TRUE(w.Bar(bar)->isEnabled()) << bar;
    w.Bar(bar)->trigger();
  }
  // The comparison is ordered and follows the loop: barSHPZ gives Audit, barCNQZ gives
  // CashierSign, barCXPZ gives Query.
  EXPECT_EQ(states, (QList<PzMode>{PzMode::Audit, PzMode::CashierSign, PzMode::Query}));
  EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join("|").toStdString();
}

TEST_F(VoucherMenu, VoucherPrintStartsThePrintStyleOfTheComponent) {
  LogIn(set.supervisor());
  MessageRecorder messages;
  frmMain w;
  w.LayoutMenus();
  ASSERT_TRUE(w.Bar("barDYPZ")->isEnabled());
  w.Bar("barDYPZ")->trigger();
  EXPECT_EQ(states, QList<PzMode>{PzMode::Print});
  EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join("|").toStdString();
}

TEST_F(VoucherMenu, EntryIsRefusedWithoutTheRightAndOpensNothing) {
  set.withGrant(set.plain().id, "GL0301");  // a ledger right, but not voucher entry
  LogIn(set.plain());
  MessageRecorder messages;
  frmMain w;
  w.LayoutMenus();
  // A disabled action ignores trigger(), so the single message expected below also shows that the
  // item was enabled and the refusal came after the click.
  w.Bar("barTZPZ")->trigger();
  EXPECT_TRUE(states.isEmpty());
  ASSERT_EQ(messages.Texts().size(), 1);
  EXPECT_FALSE(messages.Texts()[0].trimmed().isEmpty());
}

// A book row drills to its voucher through the registry the shell fills:
// the component's linked query finds exactly the voucher of the row's keys.
TEST_F(VoucherMenu, ABookRowsKeysOpenThatVoucherThroughTheDrillEntry) {
  LogIn(set.supervisor());
  // Replaces the voucher types with two known ones, so that 记 has sequence 1 and 收 has sequence 2
  // in the rows and checks below.
  set.acc().Execute("DELETE FROM dsign");
  set.acc().Execute("INSERT INTO dsign (isignseq, csign, ctext, itype) VALUES (1, '记', '记账凭证', 0)");
  set.acc().Execute("INSERT INTO dsign (isignseq, csign, ctext, itype) VALUES (2, '收', '收款凭证', 0)");
  // Makes eight one-line vouchers in period 3. Each type gets posted numbers 1 and 2 and unposted
  // numbers 11 and 12, so a number belongs to one posting state only.
  for (const char* sign : {"记", "收"}) {
    for (int no : {1, 2}) {
      for (int book : {0, 1}) {
        set.acc().Execute(
            "INSERT INTO GL_accvouch (ibook,iperiod,csign,isignseq,ino_id,inid,ccode,md,mc) "
            "VALUES (?,3,?,?,?,1,'1001',100,0)",
            {book, QString::fromUtf8(sign), QString::fromUtf8(sign) == QStringLiteral("记") ? 1 : 2,
             book == 1 ? no : no + 10});
      }
    }
  }
  // Holds copies, so the checks after OpenVoucher need neither the component nor the task that the
  // callback was given.
  struct Opened {
    PzMode state;
    QString funcId;
    VouchHead head;
  };
  QList<Opened> opened;
  // The callback refers to the local list opened, so the registration must end before this test's
  // scope does.
  clsPZ::RegisterWindow(PzMode::Linked, [&opened](clsPZ& pz, VoucherTask& task) {
    opened.append({task.PzState, task.CurAuthId, pz.LinkedHead()});
  });
  ZwMain::RegisterVoucherDrill();
  MessageRecorder messages;
  RecordingReporter reporter;

  // These keys fit one of the eight vouchers: 收 number 2, posted. Dropping the type would also
  // match 记 number 2.
  LedgerWindows::VoucherKeys keys;
  keys.funcId = QStringLiteral("GL0305");
  keys.ibook = 1;
  keys.iperiod = 3;
  keys.csign = QStringLiteral("收");
  keys.inoId = 2;
  EXPECT_TRUE(LedgerWindows::OpenVoucher(keys, reporter));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].state, PzMode::Linked);
  EXPECT_EQ(opened[0].funcId, QStringLiteral("GL0305"));
  EXPECT_EQ(opened[0].head.ibook, 1);
  EXPECT_EQ(opened[0].head.iperiod, 3);
  // The keys carry only the type's text 收; the head must come back with its sequence number, 2.
  EXPECT_EQ(opened[0].head.isignseq, 2);
  EXPECT_EQ(opened[0].head.ino_id, 2);
  EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join("|").toStdString();

  // An unposted voucher of the same type; then keys that name no voucher.
  keys.ibook = 0;
  // Number 11 is 1 + 10, the first unposted 收 voucher.
  keys.inoId = 11;
  EXPECT_TRUE(LedgerWindows::OpenVoucher(keys, reporter));
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[1].head.ibook, 0);
  EXPECT_EQ(opened[1].head.ino_id, 11);
  keys.inoId = 2;  // posted number, unposted flag
  LedgerWindows::OpenVoucher(keys, reporter);
  // The count stays at 2 because no 收 voucher numbered 2 has ibook 0, so the callback is not
  // reached and one message is shown instead.
  EXPECT_EQ(opened.size(), 2);
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("联查凭证不存在"));
  EXPECT_EQ(messages.shown[0].caption, QStringLiteral("凭证"));

  clsPZ::UnregisterWindow(PzMode::Linked);
  LedgerWindows::Unregister(LedgerWindows::kVoucher);
}

}  // namespace

namespace {

// 常用摘要 and 常用凭证 open the common-texts window in their mode and leave
// the shared block empty for the next caller, even after a pick.
TEST_F(VoucherMenu, CommonDigestAndVoucherItemsOpenTheirWindow) {
  LogIn(set.supervisor());
  // Has to come before the inserts, which need GL_bdigest and GL_bfreq to exist.
  CyPzZy::EnsureTables(set.acc());
  set.acc().Execute("INSERT INTO GL_bdigest (cid, ctext) VALUES ('1', '提现')");
  set.acc().Execute("INSERT INTO GL_bfreq (c_id, csign, ctext, idoc, inid, cCode) VALUES ('1', '记', '提现', 0, 1, '1001')");
  frmMain w;
  w.LayoutMenus();
  for (const auto& [bar, title] : {std::pair{"barCYZY", "常用摘要"}, std::pair{"barCYPZ", "常用凭证"}}) {
    ASSERT_TRUE(w.Bar(bar)->isEnabled()) << bar;
    // Fresh for each item, so a window that never appears leaves it empty and fails the title
    // check.
    QString shown;
    // Queued before the trigger because a modal window runs its own event loop and holds trigger()
    // until it closes. The timer fires inside that loop, reads the title and closes the window by
    // picking.
    QTimer::singleShot(0, [&shown] {
      if (QWidget* dlg = QApplication::activeModalWidget()) {
        shown = dlg->windowTitle();
        QTest::keyClick(dlg, Qt::Key_Return);  // picks the one entry
      }
    });
    w.Bar(bar)->trigger();
    EXPECT_EQ(shown, QString::fromUtf8(title));
    EXPECT_FALSE(ZwMain::gLedgerEnv->RefPara().IsReturn);
  }
}

}  // namespace
