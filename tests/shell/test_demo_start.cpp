// The demo account set, as the admin tool builds it, opens in the general
// ledger's main window through the portal hand-over, without a login window.
#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

#include "outside/DbConnection.h"
#include "outside/DemoAccountSet.h"
#include "outside/LedgerEnv.h"
#include "outside/SysDb.h"
#include "shell/ZwMain.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmStart.h"
#include "shell_start_support.h"

namespace {

// Builds the demo account set in a temporary data directory, issues a login token for its first
// operator and hands that token to the main window inside a portal command line. One test expects
// the start to succeed without a prompt and to fill the status bar; the other starts twice with
// the same token and expects the second start to be refused. Both work through the process-wide
// ZwMain state, so TearDown drops the environment and session before the next test.
class DemoStart : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    oldData = qgetenv("GL_DATA_DIR");
    qputenv("GL_DATA_DIR", dir.path().toUtf8());
    DbConnection sys;
    SysDb::OpenSystemDb(sys);
    demo = DemoAccountSet::Create(sys, {QStringLiteral("Demo-pass1"), QString(), QString()});
    token = SysDb::IssueLoginToken(sys, demo.operators[0].id);
    ZwMain::gRunMode = QStringLiteral("ZW");
    ZwMain::gSubSysId = QStringLiteral("GL");
    ZwMain::gTitle = QStringLiteral("总账");
  }
  void TearDown() override {
    ZwMain::gLedgerEnv.reset();
    ZwMain::gLoginSession.reset();
    qputenv("GL_DATA_DIR", oldData);
  }
  // Five fields inside the braces, each followed by a tab: operator id, secret, account set, year
  // and ISO date. A demo year of 2025 gives 2025-03-15 as the date, which the third status panel
  // must show again.
  QString portal(const QString& secret) const {
    return QStringLiteral("glmain -L{%1\t%2\t%3\t%4\t%5\t}")
        .arg(demo.operators[0].id, secret, demo.accId, QString::number(demo.year),
             QDate(demo.year, 3, 15).toString(Qt::ISODate));
  }
  QTemporaryDir dir;
  QByteArray oldData;
  DemoAccountSet::Result demo;
  QString token;
};

TEST_F(DemoStart, OpensThroughThePortalWithoutALoginWindow) {
  MessageRecorder messages;
  ScriptedPrompt prompt;  // answers nothing: a login window would cancel
  frmMain w;
  w.SetPrompt(&prompt);
  w.SetStartDialogFn([](frmStart&) {});
  w.Load(portal(token));
  ASSERT_FALSE(ZwMain::gLoginFailed) << messages.Texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(prompt.asked, 0);
  w.InitStatusBar();
  EXPECT_TRUE(w.PanelText(1).startsWith(QStringLiteral("账套：[001]"))) << w.PanelText(1).toStdString();
  EXPECT_EQ(w.PanelText(2), QStringLiteral("操作员：%1(账套主管)").arg(demo.operators[0].name));
  EXPECT_EQ(w.PanelText(3), QStringLiteral("业务日期：%1-03-15").arg(demo.year));
  ASSERT_TRUE(ZwMain::gLedgerEnv);
  // The environment reads the demo's chart: a customer account and its name.
  EXPECT_EQ(ZwMain::gLedgerEnv->GetKmName(QStringLiteral("1122")), QStringLiteral("应收账款"));
  EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(DemoStart, ASpentOrUnknownSecretIsRefusedWithTheLoginObjectsText) {
  {
    MessageRecorder messages;
    ScriptedPrompt prompt;
    frmMain first;
    first.SetPrompt(&prompt);
    first.SetStartDialogFn([](frmStart&) {});
    first.Load(portal(token));
    ASSERT_FALSE(ZwMain::gLoginFailed);
  }
  // The first start's environment and session are dropped here, so the second start has nothing
  // left to lean on but the spent token.
  ZwMain::gLedgerEnv.reset();
  ZwMain::gLoginSession.reset();
  MessageRecorder messages;
  ScriptedPrompt prompt;
  frmMain again;
  again.SetPrompt(&prompt);
  again.Load(portal(token));  // the token was spent by the first start
  EXPECT_TRUE(ZwMain::gLoginFailed);
  EXPECT_EQ(prompt.asked, 0);
  // This recorder was made after the first start ended, so the one message counted is the second
  // start's refusal.
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_EQ(messages.shown[0].caption, QStringLiteral("提示信息"));
  EXPECT_FALSE(messages.shown[0].text.isEmpty());
}

}  // namespace
