// The wait box held by a scope: whatever way the scope is left, the box is
// down, the main window takes the keys again and the hourglass is gone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QVBoxLayout>
#include <stdexcept>

#include "outside/ui/PubMod1Windows.h"

namespace {

QString Shown() {
  QWidget* box = PubMod1::WaitBox();
  return box && box->isVisible() ? box->findChild<QLabel*>(QStringLiteral("lblMsg"))->text() : QString();
}

class WaitBoxShownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(new QLineEdit);
    layout->addWidget(edit = new QLineEdit);
    main.setCentralWidget(body);
    main.show();
    edit->setFocus();
  }
  void TearDown() override { PubMod1::HideWait(); }

  // Nothing of a box left behind.
  void ExpectNoBox() const {
    EXPECT_EQ(Shown(), QString());
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }

  QMainWindow main;
  QLineEdit* edit = nullptr;
};

TEST_F(WaitBoxShownTest, AThrowInsideLeavesNoBoxAndGivesTheMainWindowItsKeysBack) {
  try {
    PubMod1::WaitBoxShown box(QStringLiteral("正在调入[选项],请稍候..."));
    EXPECT_EQ(Shown(), QStringLiteral("正在调入[选项],请稍候..."));
    EXPECT_FALSE(main.isEnabled());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    throw std::runtime_error("读取失败");
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "读取失败");
  }
  ExpectNoBox();
  EXPECT_EQ(main.focusWidget(), edit);
}

TEST_F(WaitBoxShownTest, EndHidesItBeforeTheScopeIsLeft) {
  PubMod1::WaitBoxShown box(QStringLiteral("正在调入[会计科目],请稍候..."));
  box.End();
  ExpectNoBox();
  box.End();  // a second End, and the scope's, do nothing
  ExpectNoBox();
}

// The window the box waited for hides it once loaded and may itself show
// the box again (a refresh while the opener still runs): that box is not the
// opener's to hide.
TEST_F(WaitBoxShownTest, ABoxHiddenElsewhereAndShownAfreshIsLeftToItsOwner) {
  {
    PubMod1::WaitBoxShown opener(QStringLiteral("正在调入[余额调节表],请稍候..."));
    PubMod1::HideWait();  // as the window's constructor does
    ExpectNoBox();
    PubMod1::ShowWait(QStringLiteral("正在刷新[期初余额],请稍候..."));
  }
  EXPECT_EQ(Shown(), QStringLiteral("正在刷新[期初余额],请稍候..."));
  EXPECT_FALSE(main.isEnabled());
  PubMod1::HideWait();
  ExpectNoBox();
}

// A guard made while the box is up only changes the message: the box stays
// up for the one who showed it.
TEST_F(WaitBoxShownTest, AGuardInsideAnotherLeavesTheOuterBoxUp) {
  {
    PubMod1::WaitBoxShown outer(QStringLiteral("正在调入[记账信息],请稍候..."));
    {
      PubMod1::WaitBoxShown inner(QStringLiteral("正在调入[会计科目],请稍候..."));
      EXPECT_EQ(Shown(), QStringLiteral("正在调入[会计科目],请稍候..."));
    }
    EXPECT_EQ(Shown(), QStringLiteral("正在调入[会计科目],请稍候..."));
    EXPECT_FALSE(main.isEnabled());
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
  }
  ExpectNoBox();
}

TEST_F(WaitBoxShownTest, AnEmptyMessageShowsNoBox) {
  PubMod1::WaitBoxShown box{QString()};
  ExpectNoBox();
}

}  // namespace
