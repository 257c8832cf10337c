// The program's message boxes and questions, shown for real: each is wide
// enough for its caption in the window manager's title bar, however short
// its text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include "outside/ui/ZwMainUi.h"
#include "support/ModalAnswer.h"

namespace {

// Under openbox (Clearlooks, its title font sans bold 8) the caption
// "提示信息" of a box sized to "没有打印内容." showed cut to "提… 息" at 149
// pixels and whole from 162: beside the caption the title bar's icon, its
// three buttons and their padding take some eight lines of the title font.
int CaptionRoom(const QString& caption) {
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics fm(font);
  return fm.horizontalAdvance(caption) + 8 * fm.height();
}

TEST(MessageBoxCaption, AShortMessageOrQuestionLeavesItsCaptionWhole) {
  struct Case {
    bool question;
    QString caption, text;
  };
  const Case cases[] = {
      {false, ZwMain::kCaptionInfo, QStringLiteral("没有打印内容.")},
      {false, ZwMain::kCaptionSystem, QStringLiteral("完成")},
      {false, QStringLiteral("部门三栏明细账打印"), QStringLiteral("无")},
      {true, ZwMain::kCaptionInfo, QStringLiteral("是否继续?")},
  };
  for (const Case& k : cases) {
    int width = 0;
    QString title;
    auto watch = WhenShows<QMessageBox>([&](QMessageBox* box) {
      width = box->width();
      title = box->windowTitle();
      box->button(k.question ? QMessageBox::No : QMessageBox::Ok)->click();
    });
    if (k.question)
      EXPECT_FALSE(ZwMain::AskYesNo(k.text, k.caption));
    else
      ZwMain::MsgBox(QMessageBox::Information, k.text, k.caption);
    ASSERT_TRUE(watch->shown) << k.text.toStdString();
    EXPECT_EQ(title, k.caption);
    EXPECT_GE(width, CaptionRoom(k.caption)) << k.caption.toStdString() << " over " << k.text.toStdString();
  }
}

// A box shown while no window of the program is up (the refusal of a
// second start) stays in front and takes the focus: under openbox it came
// up inactive, and covered by another program's window the refused program
// lived on unseen. A box over a window of the program is left as it was.
TEST(MessageBoxCaption, ABoxWithNoWindowOfTheProgramUpStaysInFrontAndTakesTheFocus) {
  for (const bool windowUp : {false, true}) {
    QWidget main;
    if (windowUp) {
      main.resize(400, 300);
      main.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }
    bool onTop = false, active = false;
    auto watch = WhenShows<QMessageBox>([&](QMessageBox* box) {
      active = QTest::qWaitForWindowActive(box, 5000);
      onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      box->button(QMessageBox::Ok)->click();
    });
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("您的计算机上已经运行了总账系统"), ZwMain::kCaptionSystem);
    ASSERT_TRUE(watch->shown);
    EXPECT_EQ(onTop, !windowUp) << (windowUp ? "over a window" : "alone");
    if (!windowUp) {
      EXPECT_TRUE(active);
    }
  }
}

}  // namespace
