// Whether a print of a few rows is laid out whole: one page (its rows fit
// one sheet down, so a second page is a sheet across) and no word of it
// crossed by a cell border on the rendered page, a column's beside it or a
// row's through its middle. Answers the faults found,
// none when the print is whole; the rendered page is kept beside the PDF.
// `captions`, when given, must each print on the first page at the size of
// the largest of them: a caption shrunk to a narrow column is squeezed.
#pragma once

#include <QFile>
#include <QHash>
#include <algorithm>
#include <QStringList>

#include "support/DrawnWhole.h"
#include "support/PdfText.h"

namespace testpdf {

inline QStringList WholeOnOneSheetFaults(const QString& pdf, const QStringList& captions = {}) {
  if (!QFile::exists(pdf)) return {QStringLiteral("no PDF written")};
  QStringList faults;
  const QStringList pages = PdfPageTexts(pdf);
  if (pages.size() != 1) faults << QStringLiteral("%1 pages, not one sheet across").arg(pages.size());
  // Fine enough that a border a fraction of a point into a word shows.
  constexpr int kDpi = 400;
  const QImage page = RenderedPage(pdf, 1, kDpi, pdf.chopped(4) + QStringLiteral(".png"));
  if (page.isNull()) return faults << QStringLiteral("pdftoppm made no page");
  for (const DrawnWord& word : WordsWithBoxes(pdf)) {
    if (word.page != 1) continue;
    if (const int x = BorderThrough(page, word, kDpi); x >= 0)
      faults << QStringLiteral("%1 cut at x=%2").arg(word.text).arg(x);
    else if (const int y = LineAcross(page, word, kDpi); y >= 0)
      faults << QStringLiteral("%1 cut at y=%2").arg(word.text).arg(y);
  }
  QHash<QString, double> height;
  for (const DrawnWord& word : WordsWithBoxes(pdf))
    if (word.page == 1 && captions.contains(word.text))
      height[word.text] = std::max(height.value(word.text), word.yMax - word.yMin);
  double tallest = 0;
  for (const double h : height) tallest = std::max(tallest, h);
  for (const QString& caption : captions)
    if (!height.contains(caption))
      faults << caption + QStringLiteral(" not printed whole");
    else if (height[caption] < 0.9 * tallest)
      faults << QStringLiteral("%1 squeezed to %2 of %3 pt").arg(caption).arg(height[caption]).arg(tallest);
  return faults;
}

}  // namespace testpdf
