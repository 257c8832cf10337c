// Title and tail templates: sections, slots and refusals of bad files.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include "printctl/PageRenderer.h"
#include "printctl/PrintTestEnv.h"
#include "printctl/ReportTemplate.h"
#include "printctl/TextRuns.h"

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

namespace {

QImage WhiteSheet() {
  QImage image(1200, 400, QImage::Format_RGB32);
  image.setDotsPerMeterX(11811);  // 300 dpi
  image.setDotsPerMeterY(11811);
  image.fill(Qt::white);
  return image;
}

// Whether anything was painted outside `area`.
bool InkOutside(const QImage& image, const QRect& area) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (!area.contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255)) return true;
  return false;
}

// The clip paths (operators W n and W* n) of a PDF file's page, -1 when
// it has no page drawing texts.
int PdfClips(const QByteArray& pdf) {
  int clips = -1;
  for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
    if (at >= 3 && pdf.mid(at - 3, 3) == "end") continue;
    const qsizetype dict = pdf.lastIndexOf("obj", at);
    if (!pdf.mid(dict, at - dict).contains("/FlateDecode")) continue;
    const qsizetype from = at + 7, to = pdf.indexOf("endstream", from);
    QByteArray packed = pdf.mid(from, to - from);
    // qUncompress wants the size first; a page's stream is far below this.
    packed.prepend(QByteArray::fromHex("00400000"));
    const QByteArray page = qUncompress(packed);
    if (!page.contains(" Tf")) continue;
    clips = std::max(clips, 0) + static_cast<int>(page.count("W n") + page.count("W* n"));
  }
  return clips;
}

const QString kSheet = QStringLiteral(
    "height 30\n"
    "text 0 2 100% 9 size=14 bold align=center \"{a1}\"\n"
    "line 30% 12 70% 12 fixed\n"
    "text 0 16 60% 7 size=10 align=left \"科目：1122 应收账款\"\n"
    "text 60% 16 40% 7 size=10 align=right \"第{page}页\"\n");

}  // namespace

// A title drawn without its section's clip where nothing leaves the
// section paints what it painted inside that clip; what runs past the
// section (a text wider than the sheet, a rule below it) is still cut at
// the section's edge.
TEST(ReportTemplate, PaintsNothingOutsideItsSection) {
  PrintTestEnv env;
  struct Case {
    const char* what;
    QString extra;
  } cases[] = {
      {"all inside", {}},
      {"a text past the right edge", "text 80% 23 40% 6 size=10 align=left \"宏远商贸有限公司宏远商贸有限公司\"\n"},
      {"a rule below the section", "line 0 29 100% 33\n"},
  };
  const QRectF area(40, 30, 1100, 30 * 300 / 25.4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReportTemplate t;
    ASSERT_EQ(t.Parse(kSheet + c.extra, ReportTemplate::Title), ReportTemplate::kOk);
    t.SetField("a1", "应收账款明细账");
    const QFont base = PageRenderer::JobFont(QFont(QStringLiteral("宋体")), 300, false);
    QImage plain = WhiteSheet(), clipped = WhiteSheet();
    {
      QPainter p(&plain);
      t.Draw(p, area, 300, 300, 1, 7, 100, true, base);
    }
    {
      QPainter p(&clipped);
      p.setClipRect(area);
      t.Draw(p, area, 300, 300, 1, 7, 100, true, base);
    }
    EXPECT_EQ(plain, clipped);
    EXPECT_FALSE(InkOutside(plain, area.toAlignedRect()));
  }
}

// A section whose texts and rules lie inside it sets no clip of its own in
// the printed file, only the clip of a text whose glyphs reach past its
// box (a line of the font a little taller than the box, as the books'
// titles' centred texts have, needs none); every clip rewrites the file's graphics state,
// on each page of a book.
TEST(ReportTemplate, ClipsOnlyWhatMayLeaveItsBox) {
  PrintTestEnv env;
  struct Case {
    const char* what;
    QString extra;
    int clips;
  } cases[] = {
      {"all inside", {}, 0},
      {"a line taller than its box, its glyphs inside it", "text 0 23 50% 4.6 size=10 align=center \"单位：元\"\n", 0},
      {"a text taller than its box", "text 0 24 50% 2 size=10 align=left \"单位：元\"\n", 1},
      {"a rule below the section", "line 0 29 100% 33\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReportTemplate t;
    ASSERT_EQ(t.Parse(kSheet + c.extra, ReportTemplate::Title), ReportTemplate::kOk);
    t.SetField("a1", "应收账款明细账");
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    {
      QPdfWriter pdf(&file);
      pdf.setResolution(1200);
      QPainter p(&pdf);
      const QFont base = PageRenderer::JobFont(QFont(QStringLiteral("宋体")), 1200, false);
      t.Draw(p, QRectF(0, 0, 9000, 30 * 1200 / 25.4), 1200, 1200, 1, 7, 100, true, base);
      // The line of the font is taller than the lowest box of the case.
      QFont f = base;
      f.setPixelSize(10 * 1200 / 72);
      QTextLayout line(QStringLiteral("单位：元"), f, &pdf);
      ASSERT_GT(TextRuns::OneLine(line).height(), 4.6 * 1200 / 25.4);
    }
    EXPECT_EQ(PdfClips(file.data()), c.clips);
  }
}
