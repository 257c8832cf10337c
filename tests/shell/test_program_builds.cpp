// The four programs differ only in run mode, subsystem id and title: each
// logs in under its own subsystem id and names itself in its caption.
#include <gtest/gtest.h>

#include "outside/LoginSession.h"
#include "shell/ZwMain.h"
#include "shell/ui/ZwMainStart.h"
#include "shell/ui/frmMain.h"
#include "shell_start_support.h"
#include "support/TestAccountSet.h"

namespace {

struct Build {
  const char* runMode;
  const char* subSysId;
  const char* title;
};

TEST(ProgramBuilds, EachProgramLogsInUnderItsOwnSubsystem) {
  TestAccountSet set = TestAccountSet::Create();
  const QList<Build> builds{
      {"XJ", "CS", "现金管理"}, {"ZW", "GL", "总账"}, {"WL", "CV", "应收应付"}, {"XM", "IM", "项目管理"}};
  for (const Build& b : builds) {
    ZwMain::SetBuild(b.runMode, b.subSysId, QString::fromUtf8(b.title));
    MessageRecorder messages;
    frmMain main;
    const QString line = QStringLiteral("-L{%1\t%2\t%3\t%4\t%4-03-01\t}")
                             .arg(set.supervisor().id, set.portalToken(set.supervisor().id), set.accId())
                             .arg(set.year());
    ASSERT_TRUE(ZwMain::StartMainWindow(main, line)) << b.title << messages.Texts().join("|").toStdString();
    EXPECT_EQ(main.windowTitle(), QString::fromUtf8(b.title) + "V1.0");
    EXPECT_EQ(ZwMain::gLoginSession->SubSysId(), QString::fromUtf8(b.subSysId));
    EXPECT_EQ(main.PanelText(1), QStringLiteral("账套：[999]测试账套"));
    EXPECT_TRUE(main.close());
    EXPECT_FALSE(ZwMain::gLoginSession);
  }
}

}  // namespace
