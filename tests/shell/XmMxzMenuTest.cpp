// The project detail ledgers' menu items are offered once the shell
// registers their windows.
#include <gtest/gtest.h>

#include <QAction>

#include "shell/ZwMain.h"
#include "shell/ui/frmMain.h"

namespace {

TEST(XmMxzMenus, TheProjectDetailLedgersAreOffered) {
  ZwMain::gRunMode = QStringLiteral("XM");
  frmMain w;
  w.LayoutMenus();
  for (const char* bar : {"barXMKMMXZ", "barXMXMMXZ", "barXMSLMXZ", "barXMFLMXZ"}) {
    QAction* item = w.Bar(QString::fromLatin1(bar));
    ASSERT_NE(item, nullptr) << bar;
    EXPECT_TRUE(item->isEnabled()) << bar;
    EXPECT_TRUE(item->statusTip().isEmpty()) << bar;
  }
  ZwMain::gRunMode.clear();
}

}  // namespace
