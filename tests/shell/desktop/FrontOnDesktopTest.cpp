// The window at the front as a user meets it on a desktop: the one asked
// for is on top, active, focused and what the screen shows.
#include "DesktopWalk.h"

namespace desktopwalk {
namespace {

using FrontOnDesktopTest = DesktopWalk;

TEST_F(FrontOnDesktopTest, AWindowOpenedAfterAnotherClosedComesOverTheDesktop) {
  // From the menu, or opened as its drill opens it (the letter's form asks
  // for a department and a person).
  const std::function<QMdiSubWindow*()> opens[] = {
      [this] { return FromMenu(QStringLiteral("barZZ")); },
      [this] {
        return OpenNamed(QStringLiteral("个人往来催款单"), DrillArgs(QStringLiteral("个人往来催款单")));
      },
      [this] { return FromMenu(QStringLiteral("barMXZ")); },
      [this] { return FromMenu(QStringLiteral("barYEB")); },
      [this] { return FromMenu(QStringLiteral("barBMKMMXZ")); }};
  for (const auto& open : opens) {
    QMdiSubWindow* first = open();
    ASSERT_NE(first, nullptr);
    SCOPED_TRACE(TitleOf(first).toStdString());
    EXPECT_EQ(FrontBecomes(TitleOf(first)), TitleOf(first).toStdString());
    ASSERT_TRUE(Exit(first));
    EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
    for (const auto& next : {open, opens[0]}) {
      QMdiSubWindow* again = next();
      ASSERT_NE(again, nullptr);
      EXPECT_EQ(FrontBecomes(TitleOf(again)), TitleOf(again).toStdString());
      Shot(QStringLiteral("desktop_open_after_close"));
      ASSERT_TRUE(Exit(again));
    }
  }
}

TEST_F(FrontOnDesktopTest, ALedgerFromTheMenuOverAMaximisedLedgerIsPainted) {
  const std::pair<const char*, const char*> pairs[] = {{"barZZ", "barMXZ"},
                                                       {"barMXZ", "barBMKMMXZ"},
                                                       {"barBMKMMXZ", "barMXZ"},
                                                       {"barYEB", "barMXZ"},
                                                       {"barMXZ", "barZZ"}};
  for (const auto& [under, over] : pairs) {
    SCOPED_TRACE(std::string(under) + " then " + over);
    QMdiSubWindow* a = FromMenu(QString::fromLatin1(under));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(FrontBecomes(TitleOf(a)), TitleOf(a).toStdString());
    QMdiSubWindow* b = FromMenu(QString::fromLatin1(over));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(FrontBecomes(TitleOf(b)), TitleOf(b).toStdString());
    Shot(QStringLiteral("desktop_over_%1_%2").arg(QString::fromLatin1(under), QString::fromLatin1(over)));
    ASSERT_TRUE(Exit(b));
    EXPECT_EQ(FrontBecomes(TitleOf(a)), TitleOf(a).toStdString());
    ASSERT_TRUE(Exit(a));
  }
}

}  // namespace
}  // namespace desktopwalk
