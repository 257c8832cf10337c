// Texts of a printed page drawn from runs of glyphs instead of a layout per
// text: figures placed glyph by glyph, every other text shaped once and
// drawn again wherever it recurs. A book's cells and a form's items are
// mostly figures and texts that repeat row after row, and the shaping is
// most of what drawing them costs.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class QPaintDevice;
class QPaintEngine;
class QPainter;
class QRectF;
class QTextLayout;
class QTextLine;

// A run of glyphs and its offset from its text's top left.
struct TextRun {
  QGlyphRun run;
  QPointF at;
};

// A text laid out on one line.
struct TextLine {
  std::vector<TextRun> runs;
  double width = 0;    // without trailing spaces
  double advance = 0;  // to where a text after it would start
  // Its layout line's height (rounded up to a whole pixel); figures alone
  // keep their family's own, as they have always printed.
  double height = 0;
  double ascent = 0;
  double descent = 0;
};

// The runs of the texts one font draws on one painter's device. Figures
// (digits and their signs) come from the font's first family with their
// advances; any other text is shaped and kept. A text of both, such as a
// voucher number "转-0040" (different on every row), is shaped in its
// Chinese part alone and its figures placed after it: where the family
// changes no shaping joins the two sides, so the runs are those of the
// whole text's layout. Only for the engines that draw from glyphs alone
// (a raster, the PDF file, a system printer): one that records or rewrites
// texts (a picture, a vector export) needs the characters, which a run of
// glyphs does not carry.
class TextRuns {
 public:
  TextRuns(const QFont& font, QPainter& p);

  // `text` (on one line already) as runs of glyphs, or false where the
  // engine needs the characters.
  bool Lay(const QString& text, TextLine& line);
  // Draws `text` into `box` exactly as QPainter::drawText(box, flags, text)
  // does for one line (flags: a horizontal alignment, Qt::AlignVCenter and
  // Qt::TextSingleLine), clipped to the box only when it does not fit. False,
  // with nothing drawn, for other flags, a text with control characters or
  // of a right-to-left script, a right-to-left painter or an engine that
  // needs the characters.
  bool DrawInBox(QPainter& p, const QRectF& box, int flags, const QString& text);
  // Whether these runs serve `font` on `p`'s device.
  bool Serves(const QFont& font, const QPainter& p) const;
  // Whether texts on this engine are drawn from runs of glyphs.
  static bool DrawsGlyphsAlone(const QPaintEngine* engine);
  // The layout's text laid out on one line, not wrapped.
  static QTextLine OneLine(QTextLayout& layout);

 private:
  struct Shaped {
    QList<QGlyphRun> runs;  // on the line, its baseline at `ascent`
    double width = 0;
    double advance = 0;
    double height = 0;
    double ascent = 0;
    double descent = 0;
  };

  bool InkInside(const TextLine& line, const QPointF& at, const QRectF& box) const;
  bool IsPlain(QChar ch) const;
  bool OtherFamily(QChar ch) const;
  double PlainRun(const QString& text, qsizetype from, qsizetype end, TextLine& line, double x) const;
  const Shaped& ShapedPart(const QString& part, double x, TextLine& line, double& ascent, double& descent);
  const Shaped& Shape(const QString& text);

  static constexpr qsizetype kMostShaped = 512;
  QFont font_;
  QPaintDevice* device_ = nullptr;
  int engine_ = -1;  // the painter's engine type
  int dpiX_ = 0, dpiY_ = 0;
  bool glyphs_ = false;  // the engine draws from glyphs alone
  QRawFont raw_;
  QHash<QString, Shaped> shaped_;
  std::array<quint32, 128> glyph_{};
  std::array<double, 128> advance_{};
  std::array<bool, 128> known_{};
  bool spaces_ = false;  // the space's glyph is known
  TextLine line_;  // DrawInBox's, kept for its storage
};

// The runs of each font a painter draws with, kept from page to page while
// the painter's device stays the same: a form's captions recur on every
// page, not within one.
class TextRunCache {
 public:
  TextRuns& For(const QFont& font, QPainter& p);

 private:
  static constexpr size_t kMostFonts = 16;
  std::vector<std::unique_ptr<TextRuns>> runs_;
};
