// The shared right-click menu: entries by keyword in the menu's own order,
// greyed entries, and commands called on the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "bookframe/ui/rMenu.h"
#include "support/MessageRecorder.h"

namespace {

// Drives the one right-click menu shared by the whole program and reads back what an operator
// would see. Prepare picks and greys entries by keyword, Shown turns the visible ones into text,
// and Entry and RunCommand reach an entry or a window method by name. The menu outlives each test,
// so a test that reads entries calls Prepare first.
QStringList Shown() {
  QStringList out;
  for (QAction* a : rMenu::RightMenu().actions())
    if (a->isVisible()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return out;
}

struct KeywordCase {
  QStringList keywords;
  QStringList shown;
};

class RightMenuKeywords : public ::testing::TestWithParam<KeywordCase> {};

TEST_P(RightMenuKeywords, ShowExactlyTheirEntriesInMenuOrder) {
  ASSERT_TRUE(rMenu::Prepare(GetParam().keywords));
  EXPECT_EQ(Shown(), GetParam().shown);
}

// "Print" matches in any letter case, the repeated drillpz shows one entry, and nosuch leaves an
// empty menu while Prepare still returns true.
INSTANTIATE_TEST_SUITE_P(
    Cases, RightMenuKeywords,
    ::testing::Values(KeywordCase{{"setup", "print", "se1", "help"}, {"打印设置", "打印", "-", "帮助"}},
                      KeywordCase{{"help", "setup"}, {"打印设置", "帮助"}},
                      KeywordCase{{"Print", "preview"}, {"打印预览"}},
                      KeywordCase{{"se5", "se8", "drillpz", "drillpz"}, {"-", "-", "联查凭证"}},
                      KeywordCase{{"nosuch"}, {}}));

TEST(RightMenu, DisabledEntriesLastOnlyForTheirCall) {
  // The unknown name among the greyed ones must not disturb print, which is greyed.
  rMenu::Prepare({"print", "preview"}, {"print", "unknown"});
  EXPECT_FALSE(rMenu::Entry("rPrint")->isEnabled());
  EXPECT_TRUE(rMenu::Entry("rPreview")->isEnabled());
  rMenu::Prepare({"print", "preview"});
  EXPECT_TRUE(rMenu::Entry("rPrint")->isEnabled());
}

TEST(RightMenu, NoKeywordIsRefusedWithItsMessage) {
  // The recorder has to exist before Prepare runs, or the message would not be captured.
  MessageRecorder messages;
  EXPECT_FALSE(rMenu::Prepare({}));
  EXPECT_EQ(messages.Texts(), QStringList{"至少要给出一个右键菜单关键字"});
}

TEST(RightMenu, AnEntryCallsTheWindowsMethodOfItsNameAndAMissingOneDoesNothing) {
  QWidget window;  // any public slot is called the same way as rPrint would be
  window.show();
  EXPECT_TRUE(rMenu::RunCommand(&window, "hide"));
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(rMenu::RunCommand(&window, "rSetup"));
  EXPECT_FALSE(rMenu::RunCommand(nullptr, "rPrint"));
}

}  // namespace
