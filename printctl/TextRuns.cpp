// Texts drawn from runs of glyphs; see TextRuns.h.
#include "printctl/TextRuns.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

bool TextRuns::DrawsGlyphsAlone(const QPaintEngine* engine) {
  if (!engine) return false;
  switch (engine->type()) {
    case QPaintEngine::Raster:
    case QPaintEngine::Pdf:
    case QPaintEngine::Windows:
    case QPaintEngine::MacPrinter:
    case QPaintEngine::CoreGraphics:
      return true;
    default:
      return false;
  }
}

TextRuns::TextRuns(const QFont& font, QPainter& p)
    : font_(font), device_(p.device()), engine_(p.paintEngine() ? p.paintEngine()->type() : -1) {
  if (!device_) return;
  dpiX_ = device_->logicalDpiX();
  dpiY_ = device_->logicalDpiY();
  glyphs_ = DrawsGlyphsAlone(p.paintEngine());
  if (!glyphs_) return;
  raw_ = QRawFont::fromFont(QFont(font, device_));
  if (!raw_.isValid()) return;
  // No space: a layout leaves a trailing one out of a text's width.
  static const QString plain = QStringLiteral("0123456789.,-+:/%()");
  const QList<quint32> glyphs = raw_.glyphIndexesForString(plain);
  if (glyphs.size() != plain.size()) return;
  const QList<QPointF> advances = raw_.advancesForGlyphIndexes(glyphs);
  for (qsizetype i = 0; i < plain.size(); ++i) {
    if (glyphs[i] == 0) continue;  // not in the family
    const char16_t c = plain[i].unicode();
    glyph_[c] = glyphs[i];
    advance_[c] = advances[i].x();
    known_[c] = true;
  }
  // A space only after figures (an amount a form pads on its right): it
  // is placed, not taken as a figure.
  const QList<quint32> space = raw_.glyphIndexesForString(QStringLiteral(" "));
  if (space.size() == 1 && space[0] != 0) {
    glyph_[' '] = space[0];
    advance_[' '] = raw_.advancesForGlyphIndexes(space).value(0).x();
    spaces_ = true;
  }
}

QTextLine TextRuns::OneLine(QTextLayout& layout) {
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  return line;
}

bool TextRuns::Serves(const QFont& font, const QPainter& p) const {
  // A device of another kind or resolution may come at a gone one's address.
  return device_ && p.device() == device_ && p.paintEngine() && p.paintEngine()->type() == engine_ &&
         device_->logicalDpiX() == dpiX_ && device_->logicalDpiY() == dpiY_ && font == font_;
}

bool TextRuns::Lay(const QString& text, TextLine& line) {
  line.runs.clear();
  if (!glyphs_) return false;
  const qsizetype n = text.size();
  qsizetype plainFrom = 0;
  while (plainFrom < n && IsPlain(text[plainFrom])) ++plainFrom;
  if (plainFrom > 0 && plainFrom < n && spaces_) {
    qsizetype end = plainFrom;
    while (end < n && text[end] == QLatin1Char(' ')) ++end;
    if (end == n) {
      // Figures and trailing spaces: the spaces' glyphs follow, in the
      // width as a line that is not wrapped keeps them, and the line is
      // the layout's (its height rounded up), as the text printed when
      // it was shaped whole.
      line.width = line.advance = PlainRun(text, 0, n, line, 0);
      line.runs.back().at.ry() = raw_.ascent();
      line.ascent = raw_.ascent();
      line.descent = raw_.descent();
      line.height = std::ceil(line.ascent + line.descent);
      return true;
    }
  }
  if (plainFrom == n) {
    // A layout's line would be a little taller (its height is rounded
    // up); the figures have always been placed on the family's own.
    line.width = line.advance = PlainRun(text, 0, n, line, 0);
    line.runs.back().at.ry() = raw_.ascent();
    line.ascent = raw_.ascent();
    line.descent = raw_.descent();
    line.height = line.ascent + line.descent;
    return true;
  }
  double x = 0, ascent = 0, descent = 0;
  qsizetype from = 0;  // start of the part not placed yet
  for (qsizetype i = 0; i < n;) {
    if (!IsPlain(text[i])) {
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < n && IsPlain(text[end])) ++end;
    // Figures only come apart from a neighbour the family lacks.
    if ((i == 0 || OtherFamily(text[i - 1])) && (end == n || OtherFamily(text[end]))) {
      // Placed by its advance: its width may take in its last glyph's overhang.
      if (from < i) x += ShapedPart(text.mid(from, i - from), x, line, ascent, descent).advance;
      x += PlainRun(text, i, end, line, x);
      ascent = std::max(ascent, raw_.ascent());
      descent = std::max(descent, raw_.descent());
      from = end;
    }
    i = end;
  }
  if (from == 0) {
    // Shaped whole: its line as the layout gave it.
    const Shaped& s = Shape(text);
    for (const QGlyphRun& r : s.runs) line.runs.push_back({r, QPointF(0, 0)});
    line.width = s.width;
    line.advance = s.advance;
    line.height = s.height;
    line.ascent = s.ascent;
    line.descent = s.descent;
    return true;
  }
  double width = x, advance = x;
  if (from < n) {
    const Shaped& last = ShapedPart(text.mid(from), x, line, ascent, descent);
    width = x + last.width;
    advance = x + last.advance;
  }
  // As a layout's line: the fonts' greatest ascent and descent, its
  // height rounded up to a whole pixel. The shaped parts' runs lie on
  // their own lines' baselines; the figures' on 0.
  for (TextRun& r : line.runs) r.at.ry() += ascent;
  line.width = width;
  line.advance = advance;
  line.ascent = ascent;
  line.descent = descent;
  line.height = std::ceil(ascent + descent);
  return true;
}

bool TextRuns::DrawInBox(QPainter& p, const QRectF& box, int flags, const QString& text) {
  constexpr int kHorizontal = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter;
  if ((flags & ~(kHorizontal | Qt::AlignVCenter | Qt::TextSingleLine)) != 0 || !(flags & Qt::AlignVCenter) ||
      !(flags & Qt::TextSingleLine) || p.layoutDirection() == Qt::RightToLeft)
    return false;
  if (text.isEmpty()) return true;  // prints nothing
  // Control characters drawText rewrites and texts that may run right to
  // left (their alignment counts trailing spaces) stay with it.
  for (QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x9c) return false;
    switch (c.direction()) {
      case QChar::DirR:
      case QChar::DirAL:
      case QChar::DirRLE:
      case QChar::DirRLO:
      case QChar::DirRLI:
      case QChar::DirFSI:
        return false;
      default:
        break;
    }
  }
  if (!Lay(text, line_)) return false;
  // Placed as drawText places one line: centred on the box's height by its
  // ascent and descent, aligned by its advance, clipped (within the
  // painter's clip) only when its natural extent leaves the box.
  const double height = line_.ascent + line_.descent;
  const double top = (box.height() - height) / 2;
  double boundsLeft = 0, left = 0;
  if (flags & Qt::AlignRight) {
    boundsLeft = box.width() - line_.width;
    left = box.width() - line_.advance;
  } else if (flags & Qt::AlignHCenter) {
    boundsLeft = (box.width() - line_.width) / 2;
    left = (box.width() - line_.advance) / 2;
  }
  const QPointF at(box.x() + left, box.y() + top);
  // A line whose extent leaves the box but whose glyphs stay well inside
  // it (a centred title on a box lower than its font's line) paints the
  // same without the clip, which the printed file writes out with the
  // graphics state twice, for each such text on each page.
  const bool clip = !box.contains(QRectF(box.x() + boundsLeft, box.y() + top, line_.width, height)) &&
                    !InkInside(line_, at, box);
  if (clip) {
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
  }
  for (const TextRun& r : line_.runs) p.drawGlyphRun(at + r.at, r.run);
  if (clip) p.restore();
  return true;
}

// Whether the glyphs of `line` drawn at `at` keep a margin inside `box`:
// a point, a pixel of a page shown at 72 dpi, so that where a viewer puts
// a clip on whole pixels, or moves a glyph to them, it would cut nothing.
bool TextRuns::InkInside(const TextLine& line, const QPointF& at, const QRectF& box) const {
  const double margin = std::max(1.0, std::max(dpiX_, dpiY_) / 72.0);
  const QRectF inner = box.adjusted(margin, margin, -margin, -margin);
  if (inner.isEmpty()) return false;
  for (const TextRun& r : line.runs) {
    const QRawFont font = r.run.rawFont();
    const QList<quint32> glyphs = r.run.glyphIndexes();
    const QList<QPointF> positions = r.run.positions();
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
      const QRectF ink = font.boundingRect(glyphs[i]);
      if (ink.isEmpty()) continue;  // a space
      if (!inner.contains(ink.translated(at + r.at + positions[i]))) return false;
    }
  }
  return true;
}

bool TextRuns::IsPlain(QChar ch) const {
  const char16_t c = ch.unicode();
  return c < known_.size() && known_[c];
}

// A Chinese character drawn from a fall-back family.
bool TextRuns::OtherFamily(QChar ch) const {
  return !ch.isSurrogate() && ch.script() == QChar::Script_Han && !raw_.supportsCharacter(ch);
}

// Places text[from, end) at x on the baseline 0; its width.
double TextRuns::PlainRun(const QString& text, qsizetype from, qsizetype end, TextLine& line,
                          double x) const {
  QList<quint32> glyphs;
  QList<QPointF> positions;
  glyphs.reserve(end - from);
  positions.reserve(end - from);
  double w = 0;
  for (qsizetype i = from; i < end; ++i) {
    const char16_t c = text[i].unicode();
    glyphs << glyph_[c];
    positions << QPointF(w, 0);
    w += advance_[c];
  }
  QGlyphRun run;
  run.setRawFont(raw_);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  line.runs.push_back({run, QPointF(x, 0)});
  return w;
}

// Puts the shaped part's runs at x (their offset below its baseline made
// up once the line's is known).
const TextRuns::Shaped& TextRuns::ShapedPart(const QString& part, double x, TextLine& line, double& ascent,
                                             double& descent) {
  const Shaped& s = Shape(part);
  for (const QGlyphRun& r : s.runs) line.runs.push_back({r, QPointF(x, -s.ascent)});
  ascent = std::max(ascent, s.ascent);
  descent = std::max(descent, s.descent);
  return s;
}

const TextRuns::Shaped& TextRuns::Shape(const QString& text) {
  auto it = shaped_.constFind(text);
  if (it != shaped_.constEnd()) return *it;
  // Distinct texts without end would only be kept.
  if (shaped_.size() >= kMostShaped) shaped_.clear();
  Shaped s;
  QTextLayout layout(text, font_, device_);
  const QTextLine tl = OneLine(layout);
  if (tl.isValid()) {
    s.runs = layout.glyphRuns();
    s.width = tl.naturalTextWidth();
    s.advance = tl.horizontalAdvance();
    s.height = tl.height();
    s.ascent = tl.ascent();
    s.descent = tl.descent();
  }
  return *shaped_.insert(text, std::move(s));
}

TextRuns& TextRunCache::For(const QFont& font, QPainter& p) {
  for (const std::unique_ptr<TextRuns>& r : runs_)
    if (r->Serves(font, p)) return *r;
  if (runs_.size() >= kMostFonts) runs_.clear();
  runs_.push_back(std::make_unique<TextRuns>(font, p));
  return *runs_.back();
}
