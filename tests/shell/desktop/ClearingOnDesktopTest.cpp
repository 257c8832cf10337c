// The clearing window on a desktop: the windows their commands open (the
// check, the result of 自动, the undo's question) give the front back to
// the clearing window when they close, and its 退出 to the desktop.
#include "DesktopWalk.h"
#include "support/MessageRecorder.h"

namespace desktopwalk {
namespace {

class ClearingWalk : public DesktopWalk {
 protected:
  // Runs the clearing window's commands, each window they open closed as a
  // user closes it, then closes the clearing window.
  void Walk(QMdiSubWindow* clearing) {
    ASSERT_NE(clearing, nullptr);
    const QString title = TitleOf(clearing);
    EXPECT_EQ(FrontBecomes(title), title.toStdString());
    for (const auto& [text, buttons] :
         {std::pair{QStringLiteral("检查"), QStringList{QStringLiteral("退出"), QStringLiteral("返回")}},
          std::pair{QStringLiteral("自动"), QStringList{QStringLiteral("返回"), QStringLiteral("确定")}},
          std::pair{QStringLiteral("取消"), QStringList{QStringLiteral("确定")}}}) {
      SCOPED_TRACE(text.toStdString());
      QAction* command = ActionOf(clearing->widget(), text);
      if (!command) continue;
      // A window of its own in the area (the check, a result) is closed by
      // its 退出, as the user closes it.
      QMdiSubWindow* opened = NewFrameAfter([command] { command->trigger(); }, buttons, 3000);
      if (opened && opened != clearing) {
        ASSERT_TRUE(Exit(opened));
      }
      EXPECT_EQ(FrontBecomes(title), title.toStdString());
    }
    Shot(QStringLiteral("desktop_clearing_back_%1").arg(title));
    ASSERT_TRUE(Exit(clearing));
    EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
  }
};

TEST_F(ClearingWalk, ThePersonClearingWindowsCommandsGiveTheFrontBack) {
  MessageRecorder messages;
  const QString name = QStringLiteral("个人往来清理");
  Walk(OpenNamed(name, DrillArgs(name)));
}

}  // namespace
}  // namespace desktopwalk
