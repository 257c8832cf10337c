// Whether a printed word is drawn whole on its page: the PDF's text layer
// places the word, the page rendered as pixels shows whether a cell border
// runs through it. A cell clips what does not fit it at its border, so the
// text layer still holds the whole word while the drawn page shows only
// the part inside the cell; a border line across the word's box is that cut.
#pragma once

#include <QFile>
#include <functional>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace testpdf {

struct DrawnWord {
  QString text;
  int page = 0;  // from 1
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points
};

// The words of a PDF's text layer with their boxes; empty when the tool is missing.
inline QList<DrawnWord> WordsWithBoxes(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  QList<DrawnWord> out;
  int page = 0;
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
    if (line.contains(QStringLiteral("<page "))) ++page;
    if (const auto m = word.match(line); m.hasMatch())
      out.append({m.captured(5), page, m.captured(1).toDouble(), m.captured(2).toDouble(),
                  m.captured(3).toDouble(), m.captured(4).toDouble()});
  }
  return out;
}

// Page `page` of a PDF rendered in grey at `dpi`, kept as `png` for a look;
// a null image when the tool is missing. Grey: a page of 500 dpi in colour
// is near what an image may take.
inline QImage RenderedPage(const QString& pdf, int page, int dpi, const QString& png) {
  const QString stem = png.chopped(4);
  const QString n = QString::number(page);
  QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-singlefile"),
                                                 QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), n,
                                                 QStringLiteral("-l"), n, pdf, stem});
  const QImage image(stem + QStringLiteral(".pgm"));
  if (!image.isNull() && image.save(png)) QFile::remove(stem + QStringLiteral(".pgm"));
  return image;
}

// The x (pixels) of a dark vertical line that crosses the whole box of `w`
// and reaches beyond it above and below, as a cell border does and no glyph
// of the word does; -1 when none crosses it.
inline int BorderThrough(const QImage& page, const DrawnWord& w, int dpi) {
  const double k = dpi / 72.0;
  const int x0 = static_cast<int>(w.xMin * k) + 1, x1 = static_cast<int>(w.xMax * k) - 1;
  const int reach = std::max(2, dpi / 72);
  const int y0 = static_cast<int>(w.yMin * k) - reach, y1 = static_cast<int>(w.yMax * k) + reach;
  if (page.isNull() || y0 < 0 || y1 >= page.height()) return -1;
  for (int x = std::max(0, x0); x <= std::min(x1, page.width() - 1); ++x) {
    bool dark = true;
    for (int y = y0; y <= y1 && dark; ++y) dark = qGray(page.pixel(x, y)) < 128;
    if (dark) return x;
  }
  return -1;
}

// The y (pixels) of a dark horizontal line that runs across the middle of
// the box of `w` (its half about the centre) and beyond it left and right,
// as a row's line does where the row is lower than its text and no glyph of
// the word does; -1 when none crosses it.
inline int LineAcross(const QImage& page, const DrawnWord& w, int dpi) {
  const double k = dpi / 72.0;
  const int reach = std::max(2, dpi / 72);
  const int x0 = static_cast<int>(w.xMin * k) - reach, x1 = static_cast<int>(w.xMax * k) + reach;
  const double quarter = (w.yMax - w.yMin) / 4;
  const int y0 = static_cast<int>((w.yMin + quarter) * k), y1 = static_cast<int>((w.yMax - quarter) * k);
  if (page.isNull() || x0 < 0 || x1 >= page.width()) return -1;
  for (int y = std::max(0, y0); y <= std::min(y1, page.height() - 1); ++y) {
    bool dark = true;
    for (int x = x0; x <= x1 && dark; ++x) dark = qGray(page.pixel(x, y)) < 128;
    if (dark) return y;
  }
  return -1;
}

// Whether the drawn page shows ink at both ends of the box of `w` (a
// third of its height in from each side): a text clipped to a box shorter
// than it keeps its whole word in the text layer, but one end of it, or
// both, prints blank.
inline bool InkAtBothEnds(const QImage& page, const DrawnWord& w, int dpi) {
  const double k = dpi / 72.0;
  const double end = (w.yMax - w.yMin) / 3;
  const auto inked = [&](double from, double to) {
    for (int x = std::max(0, static_cast<int>(from * k)); x <= std::min(page.width() - 1, static_cast<int>(to * k)); ++x)
      for (int y = std::max(0, static_cast<int>(w.yMin * k)); y <= std::min(page.height() - 1, static_cast<int>(w.yMax * k)); ++y)
        if (qGray(page.pixel(x, y)) < 128) return true;
    return false;
  };
  return !page.isNull() && inked(w.xMin, w.xMin + end) && inked(w.xMax - end, w.xMax);
}

// The words of `pdf`'s first page a cell border runs through, rendered at
// 500 dpi (kept beside the PDF as a PNG); each word's box is first narrowed
// by `inset` points a side, and the words `skip` answers true for are
// passed over. A page that does not render is reported as a fault.
inline QStringList CutWordsOfFirstPage(const QString& pdf, double inset = 0,
                                       const std::function<bool(const DrawnWord&)>& skip = {}) {
  constexpr int kDpi = 500;
  const QImage page = RenderedPage(pdf, 1, kDpi, QString(pdf).replace(QStringLiteral(".pdf"), QStringLiteral(".png")));
  if (page.isNull()) return {QStringLiteral("no page rendered")};
  QStringList cut;
  for (DrawnWord w : WordsWithBoxes(pdf)) {
    if (w.page != 1 || (skip && skip(w))) continue;
    w.xMin += inset;
    w.xMax -= inset;
    if (BorderThrough(page, w, kDpi) >= 0) cut << w.text;
  }
  return cut;
}

}  // namespace testpdf
