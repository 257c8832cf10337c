// The start-up services of module ZwMain: portal hand-over and date format.
#include <gtest/gtest.h>

#include "shell/ZwMain.h"

namespace {

TEST(PortalArgs, SixFieldsReachTheLoginInOrder) {
  const auto f = ZwMain::ParsePortalArgs(QStringLiteral("  prog -L{a\tb\tc\td\te\tf} trailing "));
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(QStringList(f->begin(), f->end()), (QStringList{"a", "b", "c", "d", "e", "f"}));
}

TEST(PortalArgs, EmptyFieldsPassAsEmptyTexts) {
  const auto f = ZwMain::ParsePortalArgs(QStringLiteral("-L{\t\tc\t\t\t}"));
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(QStringList(f->begin(), f->end()), (QStringList{"", "", "c", "", "", ""}));
}

TEST(PortalArgs, IncompleteHandOverFallsBackToTheDialog) {
  const QStringList refused{
      QStringLiteral("-L{a\tb\tc\td\te}"),     // four tabs
      QStringLiteral("-L{a\tb\tc\td\te\tf"),   // no closing brace
      QStringLiteral("-l{a\tb\tc\td\te\tf}"),  // marker in lower case
      QStringLiteral("a\tb\tc\td\te\tf}"),     // no marker
      QStringLiteral("-L{a\tb\tc\td\te\tf"),   // brace only before the fifth tab
      QStringLiteral("-L{a}b\tc\td\te\tf"),
  };
  for (const QString& line : refused)
    EXPECT_FALSE(ZwMain::ParsePortalArgs(line).has_value()) << line.toStdString();
}

TEST(DateFormat, OnlyADashedFormatPasses) {
  EXPECT_TRUE(ZwMain::DateFormatHasDash(QStringLiteral("yyyy-MM-dd")));
  EXPECT_FALSE(ZwMain::DateFormatHasDash(QStringLiteral("yyyy/MM/dd")));
  EXPECT_FALSE(ZwMain::DateFormatHasDash(QStringLiteral("dd.MM.yyyy")));
}

}  // namespace
