// A text drawn from runs of glyphs (figures placed from their advances,
// other texts shaped once, voucher numbers in two parts) must put every
// glyph where the text's own layout puts it, on the PDF file as on the
// preview's raster, and a form's item in its box where drawText does.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <tuple>

#include "printctl/PageRenderer.h"
#include "printctl/PrintTestEnv.h"
#include "printctl/TextRuns.h"

namespace {

// One glyph as drawn: family, size, index and where.
using Glyph = std::tuple<QString, double, quint32, double, double>;

void Collect(const QGlyphRun& run, QPointF at, std::vector<Glyph>& out) {
  const QList<quint32> glyphs = run.glyphIndexes();
  const QList<QPointF> positions = run.positions();
  for (qsizetype i = 0; i < glyphs.size(); ++i)
    out.emplace_back(run.rawFont().familyName(), run.rawFont().pixelSize(), glyphs[i],
                     at.x() + positions[i].x(), at.y() + positions[i].y());
}

struct Layout {
  std::vector<Glyph> glyphs;
  double width = 0;
  double advance = 0;
  double height = 0;
};

Layout OfTextLayout(const QFont& font, QPaintDevice* device, const QString& text) {
  QTextLayout layout(text, font, device);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  Layout out;
  for (const QGlyphRun& r : layout.glyphRuns()) Collect(r, {}, out.glyphs);
  std::sort(out.glyphs.begin(), out.glyphs.end());
  out.width = line.naturalTextWidth();
  out.advance = line.horizontalAdvance();
  out.height = line.height();
  return out;
}

// A white raster of 300 dpi.
QImage WhitePage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.setDotsPerMeterX(11811);
  image.setDotsPerMeterY(11811);
  image.fill(Qt::white);
  return image;
}

bool AllFigures(const QString& text) {
  return std::all_of(text.begin(), text.end(),
                     [](QChar c) { return QStringLiteral("0123456789.,-+:/%()").contains(c); });
}

const QStringList kTexts{
    QStringLiteral("转-0040"),
    QStringLiteral("记-0001"),
    QStringLiteral("现收-0012"),
    QStringLiteral("借"),
    QStringLiteral("销售商品"),
    QStringLiteral("00001 宏远商贸"),
    QStringLiteral("ZP2026-001"),
    QStringLiteral("Ab转12"),
    QStringLiteral("12转"),
    QStringLiteral("转12借34"),
    QStringLiteral("第3页"),
    QStringLiteral("(转)-1"),
    QStringLiteral("2025年"),
    QStringLiteral("12 月"),
    QStringLiteral("1,234.56"),
    QStringLiteral("-12,345.67"),
    QStringLiteral("转 -1"),
    QStringLiteral("付-0003号"),
    QStringLiteral("应收账款(1122)"),
    QStringLiteral("01/02"),
    QStringLiteral("Tom转-1"),
    QStringLiteral("借 "),
    QStringLiteral(" 借"),
    QStringLiteral("制表：主管"),
    QStringLiteral("10.00 "),
    QStringLiteral("1,234.56  "),
    QStringLiteral("3 "),
};

// Every case's glyphs, width and height as its layout's (the figures alone
// keep their family's own height, as they always printed).
void ExpectLikeTheLayout(QPainter& p, const QFont& font, const char* where) {
  for (const QString& text : kTexts) {
    SCOPED_TRACE(QStringLiteral("%1 %2 px: %3")
                     .arg(QString::fromLatin1(where))
                     .arg(font.pixelSize())
                     .arg(text)
                     .toStdString());
    TextRuns runs(font, p);
    TextLine line;
    ASSERT_TRUE(runs.Lay(text, line));
    std::vector<Glyph> drawn;
    for (const TextRun& r : line.runs) Collect(r.run, r.at, drawn);
    std::sort(drawn.begin(), drawn.end());
    const Layout want = OfTextLayout(font, p.device(), text);
    EXPECT_EQ(drawn, want.glyphs);
    EXPECT_DOUBLE_EQ(line.width, want.width);
    EXPECT_DOUBLE_EQ(line.advance, want.advance);
    if (AllFigures(text)) {
      const QRawFont raw = QRawFont::fromFont(QFont(font, p.device()));
      EXPECT_DOUBLE_EQ(line.height, raw.ascent() + raw.descent());
    } else {
      EXPECT_DOUBLE_EQ(line.height, want.height);
    }
  }
}

TEST(TextRuns, EveryGlyphWhereTheTextsLayoutPutsIt) {
  PrintTestEnv env;
  // Every pixel size of 6 to 12 points on the printer's 1200 dpi (a glyph's
  // hinted advance and overhang change from size to size), plain and bold.
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  QPdfWriter writer(&pdf);
  writer.setResolution(1200);
  QPainter p(&writer);
  for (int pixels = 100; pixels <= 200; ++pixels)
    for (const bool bold : {false, true}) {
      QFont font = PageRenderer::JobFont(QFont(QStringLiteral("宋体"), 9), 1200, bold);
      font.setPixelSize(pixels);
      ExpectLikeTheLayout(p, font, bold ? "PDF bold" : "PDF");
    }
  // The preview's raster at its own resolution.
  QImage image(400, 100, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  QPainter r(&image);
  for (int pixels = 8; pixels <= 24; ++pixels) {
    QFont font = PageRenderer::JobFont(QFont(QStringLiteral("宋体"), 9), 96, false);
    font.setPixelSize(pixels);
    ExpectLikeTheLayout(r, font, "raster");
  }
}

TEST(TextRuns, TheRunsPaintWhatTheLayoutPaints) {
  PrintTestEnv env;
  const QFont font = PageRenderer::JobFont(QFont(QStringLiteral("宋体"), 9), 300, false);
  for (const QString& text : kTexts) {
    if (AllFigures(text)) continue;  // their height is their family's
    SCOPED_TRACE(text.toStdString());
    QImage byRuns = WhitePage(600, 80), byLayout = WhitePage(600, 80);
    {
      QPainter p(&byRuns);
      p.setFont(font);
      TextRuns runs(font, p);
      TextLine line;
      ASSERT_TRUE(runs.Lay(text, line));
      for (const TextRun& r : line.runs) p.drawGlyphRun(QPointF(7.25, 5.5) + r.at, r.run);
    }
    {
      QPainter p(&byLayout);
      QTextLayout layout(text, font, &byLayout);
      layout.beginLayout();
      layout.createLine();
      layout.endLayout();
      layout.draw(&p, QPointF(7.25, 5.5));
    }
    EXPECT_EQ(byRuns, byLayout);
  }
}

// A form's item drawn into its box (left, centred, right; fitting, wider
// than the box and clipped, at a fraction of a pixel) paints what drawText
// paints, inside the clip the form already set.
TEST(TextRuns, AnItemInItsBoxPaintsWhatDrawTextPaints) {
  PrintTestEnv env;
  const QFont font = PageRenderer::JobFont(QFont(QStringLiteral("宋体"), 10.5), 300, true);
  const QRectF boxes[] = {{20.25, 10.5, 400, 60}, {30.5, 12.75, 45, 31}, {10, 8, 160.5, 41.25}};
  for (const QString& text : kTexts)
    for (const int align : {int(Qt::AlignLeft), int(Qt::AlignHCenter), int(Qt::AlignRight)})
      for (const QRectF& box : boxes) {
        SCOPED_TRACE(
            QStringLiteral("%1 align %2 box %3").arg(text).arg(align).arg(box.width()).toStdString());
        const int flags = align | Qt::AlignVCenter | Qt::TextSingleLine;
        QImage byRuns = WhitePage(480, 90), byDrawText = WhitePage(480, 90);
        {
          QPainter p(&byRuns);
          p.setClipRect(QRectF(5, 5, 460, 75));
          p.setFont(font);
          TextRuns runs(p.font(), p);
          ASSERT_TRUE(runs.DrawInBox(p, box, flags, text));
        }
        {
          QPainter p(&byDrawText);
          p.setClipRect(QRectF(5, 5, 460, 75));
          p.setFont(font);
          p.drawText(box, flags, text);
        }
        EXPECT_EQ(byRuns, byDrawText);
      }
}

TEST(TextRuns, WhatDrawTextWouldDoOtherwiseIsLeftToIt) {
  PrintTestEnv env;
  QImage image(100, 40, QImage::Format_RGB32);
  QPainter p(&image);
  TextRuns runs(p.font(), p);
  const QRectF box(0, 0, 100, 40);
  EXPECT_FALSE(runs.DrawInBox(p, box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, "借方"));
  EXPECT_FALSE(runs.DrawInBox(p, box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, "借方"));
  EXPECT_FALSE(runs.DrawInBox(p, box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, "借\t方"));
  EXPECT_FALSE(runs.DrawInBox(p, box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, "借\n方"));
  EXPECT_TRUE(runs.DrawInBox(p, box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, "借方"));
}

}  // namespace
