// Print error messages, paper names and print widths.
#include <gtest/gtest.h>

#include "bookframe/PubMod1Prn.h"
#include "bookframe/YujModPaper.h"
#include "bookframe/ZwMainPrn.h"
#include "outside/AccOptions.h"
#include "printctl/FakePrintUi.h"

TEST(ShowPrnError, ShowsTheTableTextWithTheCode) {
  struct Case {
    int code;
    const char* message;  // empty: nothing shown
  };
  // Codes such as 6, 35, 52 and 1002 show nothing at all, while 999 and -101 show the text for an
  // unknown error, so silence and "unknown" are separate results.
  const std::vector<Case> cases{
      {0, ""},
      {-1, "您的计算机没有可用的打印机(错误号：-1)"},
      {5, "无法执行 StartDoc 方法(错误号：5)"},
      {31, "无法创建打印设备描述表(错误号：31)"},
      {50, "纸张的高度不足(错误号：50)"},
      {66, "不正确的类型(错误号：66)"},
      {1001, "打印机缺纸(错误号：1001)"},
      {999, "发生未知错误(错误号：999)"},
      {-101, "发生未知错误(错误号：-101)"},
      {6, ""},
      {35, ""},
      {52, ""},
      {67, ""},
      {1000, ""},
      {1002, ""},
      {1003, ""},
  };
  for (const Case& c : cases) {
    // The action must not change the message, so each code is tried with all three, each time on a
    // new FakePrintUi without earlier messages.
    for (PrnAction action : {PrnAction::Print, PrnAction::Preview, PrnAction::DataOut}) {
      FakePrintUi ui;
      ZwMain::ShowPrnError(c.code, action, &ui);
      if (*c.message == 0) {
        EXPECT_TRUE(ui.messages.isEmpty()) << c.code;
      } else {
        EXPECT_EQ(ui.messages, QStringList(QString("提示信息|") + QString::fromUtf8(c.message))) << c.code;
      }
    }
  }
}

TEST(PaperNames, NameAndCodeAreInverse) {
  EXPECT_EQ(YujMod::PaperCode("A4_TRANSVERSE"), 55);
  EXPECT_EQ(YujMod::PaperCode("LETTER_TRANSVERSE"), 54);
  EXPECT_EQ(YujMod::PaperCode("A4"), 9);
  EXPECT_EQ(YujMod::PaperCode("NOPAPER"), 0);
  EXPECT_EQ(YujMod::PaperName(256), "SELF_DEFINED");
  // The leading blank belongs to the name, and PaperCode has to accept it for the loop below to
  // hold.
  EXPECT_EQ(YujMod::PaperName(27), " ENV_DL");
  EXPECT_EQ(YujMod::PaperName(300), "");
  EXPECT_EQ(YujMod::PaperName(0), "");
  // Works only while the 68 names are all different.
  for (int code = 1; code <= 68; ++code) EXPECT_EQ(YujMod::PaperCode(YujMod::PaperName(code)), code);
}

TEST(PrintWidths, FollowTheOptions) {
  AccOptions o;
  o.SetMnyDgt(14);
  o.SetBreifWdth(20);
  o.SetQuanDgt(10);
  o.SetPriceLength(8);
  o.SetExchLength(6);
  o.SetFgnCurDgt(12);
  // Writes the zwconst globals, which keep these values after the test. Each digit counts 90, so
  // 14 digits give 1260; the brief column counts 180, so 20 give 3600.
  PubMod1::InitPrnWidths(o);
  EXPECT_EQ(zwconst::gMnyWidth, 1260);
  EXPECT_EQ(zwconst::gBreifWidth, 3600);
  EXPECT_EQ(zwconst::gQuanWidth, 900);
  EXPECT_EQ(zwconst::gPriceWidth, 720);
  EXPECT_EQ(zwconst::gExchWidth, 540);
  EXPECT_EQ(zwconst::gFgnCurWidth, 1080);
}
