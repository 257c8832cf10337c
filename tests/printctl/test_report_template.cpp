// Title and tail templates: sections, slots and refusals of bad files.
#include <gtest/gtest.h>

#include "printctl/ReportTemplate.h"

TEST(ReportTemplate, PicksItsSectionAndFillsSlots) {
  const QString text =
      "# comment\n[title]\nheight 20\ntext 0 1 100% 8 size=16 bold align=center \"{a1}\"\n"
      "text 60% 10 40% 6 align=right \"第{page}页 {A2} \"\"x\"\"\"\nline 0 19 100% 19 fixed\n"
      "[tail]\nheight 6\ntext 0 0 50% 6 \"{a5}\"\n";
  ReportTemplate t;
  ASSERT_EQ(t.Parse(text, ReportTemplate::Title), 0);
  EXPECT_EQ(t.HeightMm(), 20);
  ASSERT_EQ(t.Items().size(), 3u);
  EXPECT_EQ(t.Items()[0].align, 1);
  EXPECT_TRUE(t.Items()[0].bold);
  EXPECT_EQ(t.Items()[0].w, -100);  // per cent of the width
  EXPECT_TRUE(t.Items()[2].isLine && t.Items()[2].fixed);
  t.SetField("a2", "单位：甲");
  EXPECT_EQ(t.Expand(t.Items()[1].text, 1, 7), "第7页 单位：甲 \"x\"");
  EXPECT_EQ(t.Expand("{unknown}|{hpage}", 2, 7), "|2");
  EXPECT_EQ(t.HeightPixels(254), 200);

  ASSERT_EQ(t.Parse(text, ReportTemplate::Tail), 0);
  EXPECT_EQ(t.HeightMm(), 6);
  EXPECT_EQ(t.Items().size(), 1u);
  // A file without sections serves both roles.
  ASSERT_EQ(t.Parse("height 5\ntext 0 0 10 5 \"x\"\n", ReportTemplate::Tail), 0);
  EXPECT_EQ(t.Items().size(), 1u);
}

TEST(ReportTemplate, RefusesWhatItCannotRead) {
  ReportTemplate t;
  EXPECT_EQ(t.Load("/no/such/file.rep", ReportTemplate::Title), ReportTemplate::kFileUnreadable);
  for (const char* bad : {"height x", "text 0 0 10 5 x", "text 0 0 10 \"x\"", "text 0 0 10 5 size=0 \"x\"",
                          "text 0 0 10 5 colour=red \"x\"", "box 0 0 1 1"}) {
    EXPECT_EQ(t.Parse(bad, ReportTemplate::Title), ReportTemplate::kSyntax) << bad;
  }
  EXPECT_EQ(t.LoadFields("/no/such.sqlite", "T1"), ReportTemplate::kWorkTableUnreadable);
  EXPECT_EQ(t.LoadFields("/tmp/x.sqlite", "T1; DROP TABLE x"), ReportTemplate::kWorkTableUnreadable);
}
