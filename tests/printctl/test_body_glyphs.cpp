// A body cell's text drawn from runs of glyphs (figures placed from their
// advances, other texts shaped once a page, voucher numbers in two parts)
// must put every glyph where the text's own layout puts it, on the PDF
// file as on the preview's raster.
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

namespace {

// One glyph as drawn: family, size, index and where.
using Glyph = std::tuple<QString, double, quint32, double, double>;

// Adds `at` to each position, so that runs laid separately and the runs of a whole layout end up
// in the same coordinates, measured from the text's origin.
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
  double height = 0;
};

// The reference: the whole text shaped by Qt as one line, with the device passed in so that its
// resolution sets the measures.
Layout OfTextLayout(const QFont& font, QPaintDevice* device, const QString& text) {
  QTextLayout layout(text, font, device);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  // The line gets no width of its own, so endLayout lays the whole text on it; its width and
  // height are read only after that.
  const QTextLine line = layout.createLine();
  layout.endLayout();
  Layout out;
  for (const QGlyphRun& r : layout.glyphRuns()) Collect(r, {}, out.glyphs);
  // The layout may split and order its runs differently from the renderer, so both sides are
  // sorted and only the glyphs and their places count.
  std::sort(out.glyphs.begin(), out.glyphs.end());
  out.width = line.naturalTextWidth();
  out.height = line.height();
  return out;
}

// True for 1,234.56 and 01/02, false for ZP2026-001, whose letters are not in the set.
bool AllFigures(const QString& text) {
  return std::all_of(text.begin(), text.end(),
                     [](QChar c) { return QStringLiteral("0123456789.,-+:/%()").contains(c); });
}

// Voucher numbers stand beside texts that only resemble them: 转 -1 has a space, 付-0003号 a tail,
// Tom转-1 Latin letters in front. Splitting these as if they were plain voucher numbers could
// misplace glyphs.
const QStringList kTexts{
    QStringLiteral("转-0040"),        QStringLiteral("记-0001"),
    QStringLiteral("现收-0012"),      QStringLiteral("借"),
    QStringLiteral("销售商品"),       QStringLiteral("00001 宏远商贸"),
    QStringLiteral("ZP2026-001"),     QStringLiteral("Ab转12"),
    QStringLiteral("12转"),           QStringLiteral("转12借34"),
    QStringLiteral("第3页"),          QStringLiteral("(转)-1"),
    QStringLiteral("2025年"),         QStringLiteral("12 月"),
    QStringLiteral("1,234.56"),       QStringLiteral("-12,345.67"),
    QStringLiteral("转 -1"),          QStringLiteral("付-0003号"),
    QStringLiteral("应收账款(1122)"), QStringLiteral("01/02"),
    QStringLiteral("Tom转-1"),
};

// Every case's glyphs, width and height as its layout's (the figures alone
// keep their family's own height, as they always printed).
void ExpectLikeTheLayout(QPainter& p, const QFont& font, const char* where) {
  for (const QString& text : kTexts) {
    SCOPED_TRACE(QStringLiteral("%1: %2").arg(QString::fromLatin1(where), text).toStdString());
    PageRenderer::BodyLine line;
    // A failure here leaves only this helper: the remaining texts of the call are skipped, but the
    // test goes on to its next font or device.
    ASSERT_TRUE(PageRenderer::LayBodyText(p, font, text, line));
    std::vector<Glyph> drawn;
    for (const PageRenderer::BodyRun& r : line.runs) Collect(r.run, r.at, drawn);
    std::sort(drawn.begin(), drawn.end());
    const Layout want = OfTextLayout(font, p.device(), text);
    // Positions must be equal to the last bit, while the width and height below may differ by a
    // few units of rounding.
    EXPECT_EQ(drawn, want.glyphs);
    EXPECT_DOUBLE_EQ(line.width, want.width);
    if (AllFigures(text)) {
      // The font is bound to the device again so that ascent and descent come in the device's
      // pixels.
      const QRawFont raw = QRawFont::fromFont(QFont(font, p.device()));
      EXPECT_DOUBLE_EQ(line.height, raw.ascent() + raw.descent());
    } else {
      EXPECT_DOUBLE_EQ(line.height, want.height);
    }
  }
}

TEST(BodyGlyphs, EveryGlyphWhereTheTextsLayoutPutsIt) {
  PrintTestEnv env;
  for (const int dpi : {600, 1200}) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(dpi);
    // Declared after the writer and the buffer, so it is destroyed first and ends its painting
    // while both still exist.
    QPainter p(&writer);
    // At 600 dpi 9 points are 75 pixels but 10.5 points are 87.5, so a size that is not whole is
    // tried too.
    for (const double pt : {9.0, 10.5}) {
      const QFont font = PageRenderer::JobFont(QFont(QStringLiteral("宋体"), pt), dpi, false);
      ExpectLikeTheLayout(p, font, "PDF");
      ExpectLikeTheLayout(p, PageRenderer::JobFont(QFont(QStringLiteral("宋体"), pt), dpi, true), "PDF bold");
    }
  }
  // The preview's raster at its own resolution.
  QImage image(400, 100, QImage::Format_RGB32);
  // 3780 dots per metre are 96 dpi, the resolution given to JobFont below.
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  QPainter p(&image);
  ExpectLikeTheLayout(p, PageRenderer::JobFont(QFont(QStringLiteral("宋体"), 9), 96, false), "raster");
}

TEST(BodyGlyphs, TheRunsPaintWhatTheLayoutPaints) {
  PrintTestEnv env;
  const QFont font = PageRenderer::JobFont(QFont(QStringLiteral("宋体"), 9), 300, false);
  for (const QString& text : kTexts) {
    if (AllFigures(text)) continue;  // their height is their family's
    SCOPED_TRACE(text.toStdString());
    QImage byRuns(600, 80, QImage::Format_RGB32), byLayout(600, 80, QImage::Format_RGB32);
    for (QImage* i : {&byRuns, &byLayout}) {
      i->setDotsPerMeterX(11811);  // 300 dpi
      i->setDotsPerMeterY(11811);
      i->fill(Qt::white);
    }
    {
      // Each painter has its own block, so both have finished before the images are compared.
      QPainter p(&byRuns);
      p.setFont(font);
      PageRenderer::BodyLine line;
      ASSERT_TRUE(PageRenderer::LayBodyText(p, font, text, line));
      // The origin lies between pixels, and is the same for the layout below, so a difference in
      // rounding would show in the image.
      for (const PageRenderer::BodyRun& r : line.runs) p.drawGlyphRun(QPointF(7.25, 5.5) + r.at, r.run);
    }
    {
      QPainter p(&byLayout);
      QTextLayout layout(text, font, &byLayout);
      layout.beginLayout();
      layout.createLine();
      layout.endLayout();
      layout.draw(&p, QPointF(7.25, 5.5));
    }
    // Compares the images pixel by pixel, so a shift too small to see still fails.
    EXPECT_EQ(byRuns, byLayout);
  }
}

}  // namespace
