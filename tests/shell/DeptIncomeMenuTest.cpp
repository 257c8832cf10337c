// 部门收支分析 on the menu: the shell registers its wizard, so the item is
// offered from the start.
#include <gtest/gtest.h>

#include <QAction>

#include "bookframe/LedgerWindows.h"
#include "shell/ZwMain.h"
#include "shell/ui/frmMain.h"

TEST(DeptIncomeMenu, TheAnalysisItemIsOfferedWithItsWizard) {
  ZwMain::gRunMode = QStringLiteral("ZW");
  {
    frmMain w;
    w.LayoutMenus();
    QAction* item = w.Bar(QStringLiteral("barBMSZFX"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(item->statusTip().isEmpty()) << item->statusTip().toStdString();
    EXPECT_TRUE(LedgerWindows::IsAvailable(QStringLiteral("部门收支分析条件")));
  }
  LedgerWindows::Unregister(QStringLiteral("部门收支分析条件"));
  ZwMain::gRunMode.clear();
}
