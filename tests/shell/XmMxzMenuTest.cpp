// The project detail ledgers' menu items and their batch print are offered
// once the shell registers their windows.
#include <gtest/gtest.h>

#include <QAction>

#include "shell/ZwMain.h"
#include "shell/ui/frmMain.h"

namespace {

TEST(XmMxzMenus, TheProjectDetailLedgersAndTheirBatchPrintAreOffered) {
  ZwMain::gRunMode = QStringLiteral("XM");
  frmMain w;
  w.LayoutMenus();
  for (const char* bar : {"barXMKMMXZ", "barXMXMMXZ", "barXMSLMXZ", "barXMFLMXZ", "barDYXMSLMXZ"}) {
    QAction* item = w.Bar(QString::fromLatin1(bar));
    ASSERT_NE(item, nullptr) << bar;
    EXPECT_TRUE(item->isEnabled()) << bar;
    EXPECT_TRUE(item->statusTip().isEmpty()) << bar;
  }
  ZwMain::gRunMode.clear();
}

}  // namespace
