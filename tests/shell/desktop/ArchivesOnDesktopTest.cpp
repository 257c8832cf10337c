// The archive windows of glparty's and glproj's 设置 menus on a desktop, as
// a user looks one up: each from its menu item, in front of the program with
// the keys and its rows shown (where the archive has some), left by its
// 退出; the desktop is in front
// again and no function stays held. Then one opened once more and
// 文件 › 退出 ends the program.
#include "DesktopWalk.h"
#include "shell/ui/frmArchive.h"
#include "support/PlatformInput.h"

namespace desktopwalk {
namespace {

using ArchivesOnDesktop = DesktopWalk;

frmArchive* ArchiveInFront() {
  auto* w = qobject_cast<frmArchive*>(QApplication::activeModalWidget());
  return w && ModalInFront(w) ? w : nullptr;
}

TEST_F(ArchivesOnDesktop, EachArchiveComesInFrontAndItsExitGivesTheDesktopBack) {
  // The test set's customers, suppliers and projects; it keeps no classes
  // or districts.
  const struct {
    const char* runMode;
    const char* bar;
    const char* title;
    bool rows;
  } archives[] = {{ZwMain::kRunModeParty, "barKH1", "客户档案", true},
                  {ZwMain::kRunModeParty, "barGYS1", "供应商档案", true},
                  {ZwMain::kRunModeParty, "barDQFL1", "地区分类", false},
                  {ZwMain::kRunModeParty, "barKHFL1", "客户分类", false},
                  {ZwMain::kRunModeParty, "barGYSFL1", "供应商分类", false},
                  {ZwMain::kRunModeProject, "barXMDA", "项目档案", true}};
  QString mode;
  for (const auto& a : archives) {
    SCOPED_TRACE(a.bar);
    if (mode != QLatin1String(a.runMode)) {
      mode = QString::fromLatin1(a.runMode);
      StartProgram(mode);
      if (HasFatalFailure()) return;
    }
    QString title;
    bool rows = false;
    ModalSteps steps;
    steps
        .Then("the archive window with the keys", [] { return ArchiveInFront() != nullptr; },
              [&, this] {
                frmArchive* w = ArchiveInFront();
                title = w->windowTitle();
                rows = GridOf(w) != nullptr;
                Shot(QStringLiteral("desktop_archive_%1").arg(QString::fromLatin1(a.bar)));
                platforminput::Click(ButtonOf(w, QStringLiteral("退出(&X)")));
              })
        .Then("the archive window gone", [] { return ShownWindow<frmArchive>() == nullptr; });
    steps.Run([this, &a] { main_->Bar(QString::fromLatin1(a.bar))->trigger(); });
    ASSERT_TRUE(steps.Done());
    EXPECT_EQ(steps.messages, QStringList());
    EXPECT_EQ(title, QString::fromUtf8(a.title));
    EXPECT_EQ(rows, a.rows) << title.toStdString();
    EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
    EXPECT_EQ(programlogin::HeldTasks(set_), QStringList());
  }
  // Once more, and 文件 › 退出 from its menu bar's owner while it is up.
  ModalSteps steps;
  steps
      .Then("the archive window with the keys", [] { return ArchiveInFront() != nullptr; },
            [this] { main_->Bar(QStringLiteral("barExit"))->trigger(); })
      .Then("the archive window gone", [] { return ShownWindow<frmArchive>() == nullptr; });
  steps.Run([this] { main_->Bar(QStringLiteral("barXMDA"))->trigger(); });
  ASSERT_TRUE(steps.Done());
  EXPECT_EQ(steps.messages, QStringList());
  EXPECT_FALSE(main_->isVisible()) << "the main window stays after 退出";
  EXPECT_FALSE(ZwMain::gLoginSession) << "the login did not end";
}

}  // namespace
}  // namespace desktopwalk
