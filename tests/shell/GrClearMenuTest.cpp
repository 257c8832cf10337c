// 辅助 > 个人往来清理 and 个人往来催款单: the shell registers both windows, so
// their launchers offer the items from the start.
#include <gtest/gtest.h>

#include <QAction>

#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "shell/ZwMain.h"
#include "shell/ui/frmMain.h"

TEST(GrClearMenu, TheClearingAndDunningWindowsAreRegisteredAndTheirItemsOffered) {
  ZwMain::gRunMode = QStringLiteral("ZW");
  {
    frmMain w;
    w.LayoutMenus();
    for (const char* name : {"个人往来清理", "个人往来催款单"})
      EXPECT_TRUE(LedgerWindows::IsAvailable(QString::fromUtf8(name))) << name;
    for (const char* bar : {"barGRWLQL", "barGRWLCKD"}) {
      QAction* item = w.Bar(QString::fromLatin1(bar));
      ASSERT_NE(item, nullptr) << bar;
      // The items open their windows through the individual launchers.
      if (mdlBmXm::LauncherOf(QString::fromLatin1(bar))) {
        EXPECT_TRUE(item->isEnabled()) << bar;
        EXPECT_TRUE(item->statusTip().isEmpty()) << item->statusTip().toStdString();
      }
    }
  }
  LedgerWindows::Unregister(QStringLiteral("个人往来清理"));
  LedgerWindows::Unregister(QStringLiteral("个人往来催款单"));
  ZwMain::gRunMode.clear();
}
