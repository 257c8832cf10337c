// The two construction reports of the special edition in the main menu:
// shown after login in glmain, glparty and glproj when the account set asks
// for the special edition, never in glcash; their launchers enabled.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "shell/ZwMain.h"
#include "shell/ui/frmMain.h"

namespace {

struct Case {
  const char* mode;
  int zbMsg;
  bool shown;
};

class SpecialReportMenus : public ::testing::TestWithParam<Case> {};

TEST_P(SpecialReportMenus, ShowWithTheSpecialEditionInTheirProgramsAndOpenTheirReports) {
  const Case c = GetParam();
  ZwMain::gRunMode = QString::fromLatin1(c.mode);
  ZwMain::gZBMsg = c.zbMsg;
  frmMain w;
  w.LayoutMenus();
  w.AdjustMenusAfterLogin();
  for (const char* bar : {"barStepBY", "barViewItem", "barItemZC"})
    EXPECT_EQ(w.Bar(QString::fromLatin1(bar))->isVisible(), c.shown) << bar;
  if (c.shown) {
    // Opening their menu offers what is there.
    for (QObject* o : w.Bar(QStringLiteral("barViewItem"))->associatedObjects())
      if (auto* menu = qobject_cast<QMenu*>(o)) Q_EMIT menu->aboutToShow();
    for (const char* bar : {"barViewItem", "barItemZC"}) {
      EXPECT_TRUE(w.Bar(QString::fromLatin1(bar))->isEnabled()) << bar;
      EXPECT_FALSE(w.Bar(QString::fromLatin1(bar))->toolTip().contains(QStringLiteral("尚未提供"))) << bar;
    }
  }
  ZwMain::gZBMsg = 0;
  ZwMain::gRunMode.clear();
}

INSTANTIATE_TEST_SUITE_P(Editions, SpecialReportMenus,
                         ::testing::Values(Case{"ZW", 1, true}, Case{"WL", 1, true}, Case{"XM", 1, true},
                                           Case{"XJ", 1, false}, Case{"ZW", 0, false}, Case{"XM", 2, false}),
                         [](const auto& info) {
                           return std::string(info.param.mode) + "_" + std::to_string(info.param.zbMsg);
                         });

}  // namespace
