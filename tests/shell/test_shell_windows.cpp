// The shell's own small windows: about window and browser.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "outside/DataPaths.h"
#include "shell/ZwMain.h"
#include "shell/ui/frmAbout.h"
#include "shell/ui/frmBrowser.h"
#include "support/MessageRecorder.h"

namespace {

// Exercises two small shell windows by reading their widgets directly: the texts of the about
// window, and the page, address box and timer of the browser window. Texts pass through this
// helper, so that a failed comparison prints them as UTF-8. The about case needs the static build
// names set before the window is made, and sets the ledger's names again at its end because later
// tests share that state. The picture case writes a file only when its environment variable is
// set.
std::string S(const QString& s) { return s.toStdString(); }

TEST(AboutWindow, ShowsTitleOfTheRunModeAndNoConnectionText) {
  ZwMain::SetBuild(QStringLiteral("XM"), QStringLiteral("IM"), QStringLiteral("项目管理"));
  MessageRecorder log;
  frmAbout about;
  EXPECT_EQ(S(about.windowTitle()), "关于岚禾账途");
  EXPECT_EQ(S(about.lblTitle->text()), "项目管理V1.0");
  // It speaks of the platform and databases it runs on.
  EXPECT_EQ(S(about.Label1->text()), "适用于 Linux 桌面");
  EXPECT_EQ(S(about.Label2->text()), "嵌入式数据库或 PostgreSQL 服务器");
  // Walks every label of the window, named or not, so that a driver name or data folder shown in a
  // new label is caught too.
  for (QLabel* label : about.findChildren<QLabel*>()) {
    EXPECT_FALSE(label->text().contains(QLatin1String("QSQLITE"))) << S(label->text());
    EXPECT_FALSE(label->text().contains(QLatin1String("sqlite"), Qt::CaseInsensitive)) << S(label->text());
    EXPECT_FALSE(label->text().contains(DataPaths::DataDir())) << S(label->text());
  }
  QTest::mouseClick(about.cmdSysInfo, Qt::LeftButton);
  EXPECT_EQ(log.Texts(), QStringList{QStringLiteral("此时系统信息无效")});
  ZwMain::SetBuild(QStringLiteral("ZW"), QStringLiteral("GL"), QStringLiteral("总账"));
}

TEST(BrowserWindow, LocalPagesShowExternalAddressesGoToTheDesktop) {
  frmBrowser empty{QString()};
  EXPECT_FALSE(empty.timTimer->isActive());
  EXPECT_TRUE(empty.cboAddress->currentText().isEmpty());
  EXPECT_EQ(empty.cboAddress->count(), 0);
  EXPECT_TRUE(empty.brwWebBrowser->source().isEmpty());

  QTemporaryDir dir;
  const QString page = dir.filePath(QStringLiteral("index.html"));
  QFile f(page);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<html><head><title>岚禾帮助</title></head><body>帮助</body></html>");
  // Closing flushes the buffered bytes; the browser opened next reads the file from disk.
  f.close();
  frmBrowser browser(page);
  EXPECT_EQ(browser.brwWebBrowser->source(), QUrl::fromLocalFile(page));
  // The timer can only fire while events are processed, so this wait runs the event loop for up to
  // 2000 ms before the title is read.
  QTRY_VERIFY_WITH_TIMEOUT(!browser.timTimer->isActive(), 2000);
  EXPECT_EQ(S(browser.windowTitle()), "岚禾帮助");

  QList<QUrl> handed;
  // Takes the place of the hand-over to the desktop, so that the address is recorded and no real
  // browser opens.
  browser.OpenExternal = [&handed](const QUrl& url) {
    handed << url;
    return true;
  };
  EXPECT_TRUE(browser.Navigate(QStringLiteral("https://example.org/help")));
  EXPECT_EQ(handed, QList<QUrl>{QUrl(QStringLiteral("https://example.org/help"))});
  EXPECT_EQ(browser.brwWebBrowser->source(), QUrl::fromLocalFile(page));  // the page stays
  browser.ToolbarClick(QStringLiteral("Stop"));
  EXPECT_FALSE(browser.timTimer->isActive());
}

// A picture of the about window for a reviewer (GL_ARTIFACTS).
TEST(AboutWindow, PictureForReview) {
  const QString dir = qEnvironmentVariable("GL_ARTIFACTS");
  if (dir.isEmpty()) GTEST_SKIP() << "GL_ARTIFACTS not set";
  QDir().mkpath(dir);
  frmAbout about;
  about.show();
  const QString path = dir + QStringLiteral("/shell_frmAbout.png");
  EXPECT_TRUE(about.grab().save(path));
  EXPECT_TRUE(QFile::exists(path));
}

}  // namespace
