// Page drawing; see PageRenderer.h.
#include "printctl/PageRenderer.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

#include "printctl/IPrintGrid.h"
#include "printctl/IPrintHeader.h"
#include "printctl/PrintJob.h"
#include "printctl/PrintTypes.h"
#include "printctl/TextRuns.h"

namespace PageRenderer {

QString Caption(const QString& text, bool overlay) {
  if (text.startsWith('@')) return text.mid(1);
  return overlay ? QString() : text;
}

int Alignment(int code, bool extendedGrid) {
  if (extendedGrid) return code == 1 ? Qt::AlignRight : (code == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
  return code == 4 ? Qt::AlignHCenter : (code == 7 ? Qt::AlignRight : Qt::AlignLeft);
}

namespace {

struct Ctx {
  QPainter& p;
  PrintJob& job;
  const std::vector<int>& cols;  // grid columns of the page
  double thin;
  double thick;
  bool boxes;  // cell boxes and lines are drawn
};

}  // namespace

QFont JobFont(const QFont& src, double dpiY, bool bold) {
  QFont f = src;
  if (f.families().size() <= 1) {
    // Latin letters and digits from a Latin family, Chinese from the CJK
    // fallback: drawn by the CJK font alone, a run such as "ZP2026-001" loses
    // its digits in the PDF's text layer (search and copy).
    const bool cjk = QFontDatabase::writingSystems(f.family()).contains(QFontDatabase::SimplifiedChinese) ||
                     !QFontDatabase::hasFamily(f.family());
    QStringList families;
    if (cjk) families << QStringLiteral("DejaVu Serif") << QStringLiteral("Liberation Serif");
    families << f.family() << QStringLiteral("宋体") << QStringLiteral("SimSun")
             << QStringLiteral("Noto Serif CJK SC");
    f.setFamilies(families);
  }
  const double pt = src.pointSizeF() > 0 ? src.pointSizeF() : 9.0;
  f.setPixelSize(std::max(1, static_cast<int>(pt * dpiY / 72.0 + 0.5)));
  f.setBold(bold);
  return f;
}

namespace {

// Header captions: one line when they fit (if need be a little smaller),
// else wrapped, always centred. drawText clips a caption that does not fit
// its box to the box itself, and only such a caption: a clip rewrites the
// printed file's graphics state twice, and one set around it as well only
// wrote the same box out again.
PrintJob::CaptionFit fitCaption(QPainter& p, const QRectF& box, const QString& text) {
  PrintJob::CaptionFit fit;
  if (!text.contains(QLatin1Char('\n'))) {
    // A caption a little too wide for its box (a year over the narrow month
    // and day columns, 方向 over its column) prints on one line in a
    // smaller font: broken in two it reads as two captions. Where two lines
    // would not fit the band's height either, the wrap would be cut at its
    // top and bottom: the caption then prints smaller still on one line.
    const QFont font = p.font();
    const QFontMetricsF fm(font, p.device());
    // As the painter lays the caption out (its bearings included): a
    // caption within its box by the sum of its advances may still be a
    // pixel too wide for it there, and then wraps.
    const auto laidWidth = [&p, &box, &text](const QFont& f) {
      p.save();
      p.setFont(f);
      const double w =
          p.boundingRect(QRectF(box.topLeft(), QSizeF(box.width() * 4, box.height())), Qt::AlignLeft, text)
              .width();
      p.restore();
      return std::max(w, QFontMetricsF(f, p.device()).horizontalAdvance(text));
    };
    const double width = laidWidth(font);
    constexpr double kSmallest = 0.7;  // of the header's font size
    constexpr double kSmallestUnwrapped = 0.5;
    const bool wrapFits = 2 * fm.height() <= box.height();
    if (width > box.width() && width * (wrapFits ? kSmallest : kSmallestUnwrapped) <= box.width()) {
      QFont small = font;
      const double k = box.width() / width;
      if (font.pixelSize() > 0)
        small.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * k)));
      else
        small.setPointSizeF(font.pointSizeF() * k);
      if (laidWidth(small) <= box.width()) {
        fit.smaller = true;
        fit.small = small;
      }
    }
  }
  return fit;
}

void cellText(QPainter& p, PrintJob& job, const QRectF& box, const QString& text) {
  // A box with no room (a hidden column's caption) would only clip all of
  // its text away.
  if (text.isEmpty() || box.width() <= 0 || box.height() <= 0) return;
  const QPaintDevice* device = p.device();
  QString key = text;
  key += QLatin1Char('\x1f') + QString::number(box.width(), 'g', 17) + QLatin1Char(' ') +
         QString::number(box.height(), 'g', 17) + QLatin1Char(' ') + p.font().key() + QLatin1Char(' ') +
         QString::number(device ? device->logicalDpiX() : 0) + QLatin1Char(' ') +
         QString::number(device ? device->logicalDpiY() : 0);
  auto it = job.captionFits.constFind(key);
  if (it == job.captionFits.constEnd()) it = job.captionFits.insert(key, fitCaption(p, box, text));
  const PrintJob::CaptionFit& fit = *it;
  if (fit.smaller) {
    p.save();
    p.setFont(fit.small);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
    return;
  }
  p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// One body cell's text on one line, laid out once: the same layout gives
// its width, which places it and tells whether it needs a clip, and is what
// gets drawn. `box` is the cell less its padding; a text wider than the box
// but narrower than the cell moves into the padding instead of being cut,
// and only a text wider than the cell is clipped to it.
void bodyText(QPainter& p, const QFont& font, TextRuns& glyphs, TextLine& laid, QString text,
              const QRectF& cell, const QRectF& box, double inset, int align) {
  const double left = cell.left() + inset, right = cell.right() - inset;
  auto place = [&](double width, double height) {
    double x = box.left();
    if (align & Qt::AlignRight)
      x = box.right() - width;
    else if (align & Qt::AlignHCenter)
      x = box.left() + (box.width() - width) / 2;
    const QPointF at(x, box.top() + (box.height() - height) / 2);
    const bool fits = width <= right - left;
    return std::pair{fits ? QPointF(std::clamp(at.x(), left, right - width), at.y()) : at, fits};
  };
  // As a single-line drawText does: line breaks print as spaces.
  for (QChar& ch : text) {
    if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r') || ch == QChar::LineSeparator)
      ch = QLatin1Char(' ');
  }
  if (glyphs.Lay(text, laid)) {
    if (laid.runs.empty()) return;
    const auto [at, fits] = place(laid.width, laid.height);
    if (!fits) {
      p.save();
      p.setClipRect(cell);
    }
    for (const TextRun& r : laid.runs) p.drawGlyphRun(at + r.at, r.run);
    if (!fits) p.restore();
    return;
  }
  QTextLayout layout(text, font, p.device());
  const QTextLine line = TextRuns::OneLine(layout);
  if (!line.isValid()) return;
  const auto [at, fits] = place(line.naturalTextWidth(), line.height());
  if (fits) {
    layout.draw(&p, at);
    return;
  }
  p.save();
  p.setClipRect(cell);
  layout.draw(&p, at);
  p.restore();
}

void drawBox(Ctx& c, const QRectF& r) {
  if (c.boxes) c.p.drawRect(r);
}

// The room of a heading cell's caption: clear of the cell's side borders
// by half the widest line (the table's outer border) and a hairline of
// white. A caption fitted to the bare cell (a year over the narrow month and
// day columns, a sub-account's name over its figures) ran under the border
// line beside it, which cut the edge of its first or last character.
QRectF captionBox(const Ctx& c, const QRectF& cell) {
  const double side = c.thick / 2 + c.thin;
  return cell.adjusted(side, 1, -side, -1);
}

void fixedRowHeader(Ctx& c) {
  const IPrintGrid& g = *c.job.grid;
  const int row = g.FixedRows() - 1;
  double x = 0;
  for (int col : c.cols) {
    const double w = c.job.colWidths[col];
    const QRectF box(x, 0, w, c.job.headerH);
    drawBox(c, box);
    cellText(c.p, c.job, captionBox(c, box), Caption(g.TextMatrix(row, col), c.job.overlay));
    x += w;
  }
}

void gridHeader(Ctx& c) {
  const IPrintGrid& g = *c.job.grid;
  const int fixed = g.FixedRows();
  if (fixed <= 0) return;
  const double band = static_cast<double>(c.job.headerH) / fixed;
  std::vector<double> xs(c.cols.size() + 1, 0);
  for (size_t i = 0; i < c.cols.size(); ++i) xs[i + 1] = xs[i] + c.job.colWidths[c.cols[i]];
  for (int row = 0; row < fixed; ++row) {
    for (size_t i = 0; i < c.cols.size();) {
      int r1, c1, r2, c2;
      g.GetJoinCells(row, c.cols[i], r1, c1, r2, c2);
      // The range runs over the page's consecutive columns that it covers.
      size_t j = i;
      while (j + 1 < c.cols.size() && c.cols[j + 1] <= c2 && c.cols[j + 1] == c.cols[j] + 1) ++j;
      if (r1 == row) {
        const QRectF box(xs[i], band * r1, xs[j + 1] - xs[i], band * (r2 - r1 + 1));
        drawBox(c, box);
        cellText(c.p, c.job, captionBox(c, box), Caption(g.TextMatrix(row, c.cols[i]), c.job.overlay));
      }
      i = j + 1;
    }
  }
}

void controlHeader(Ctx& c) {
  const IPrintHeader& h = *c.job.header;
  const double H = c.job.headerH;
  std::vector<double> xs(c.cols.size() + 1, 0);
  for (size_t i = 0; i < c.cols.size(); ++i) xs[i + 1] = xs[i] + c.job.colWidths[c.cols[i]];
  auto pos = [&](int col) {
    for (size_t i = 0; i < c.cols.size(); ++i)
      if (c.cols[i] == col) return static_cast<int>(i);
    return -1;
  };
  std::vector<bool> single(c.cols.size(), false);
  for (int g = 0; g < h.GroupCount(); ++g) {
    int first, last;
    h.GroupRange(g, first, last);
    if (first < 0 || last < 0) continue;
    // Clip the group to the columns of this page.
    int a = -1, b = -1;
    for (int col = first; col <= last; ++col) {
      const int i = pos(col);
      if (i < 0) continue;
      if (a < 0) a = i;
      b = i;
    }
    if (a < 0) continue;
    if (first == last) {
      single[a] = true;
      const QRectF box(xs[a], 0, xs[a + 1] - xs[a], H);
      drawBox(c, box);
      cellText(c.p, c.job, captionBox(c, box), Caption(h.ColText(first), c.job.overlay));
    } else {
      const QRectF box(xs[a], 0, xs[b + 1] - xs[a], H / 2);
      drawBox(c, box);
      cellText(c.p, c.job, captionBox(c, box), Caption(h.GroupText(g), c.job.overlay));
    }
  }
  for (size_t i = 0; i < c.cols.size(); ++i) {
    if (single[i]) continue;
    const QRectF box(xs[i], H / 2, xs[i + 1] - xs[i], H / 2);
    drawBox(c, box);
    cellText(c.p, c.job, captionBox(c, box), Caption(h.ColText(c.cols[i]), c.job.overlay));
  }
}

void body(Ctx& c, const VerticalPage& vp, double width) {
  PrintJob& job = c.job;
  IPrintGrid& g = *job.grid;
  const int rh = job.layout.rowHeight;
  if (c.boxes) {
    c.p.setPen(QPen(Qt::black, c.thin));
    for (int k = 1; k <= vp.rows; ++k) c.p.drawLine(QPointF(0, k * rh), QPointF(width, k * rh));
    double x = 0;
    for (int col : c.cols) {
      x += job.colWidths[col];
      if (col != g.Cols() - 1) c.p.drawLine(QPointF(x, 0), QPointF(x, vp.rows * rh));
    }
    c.p.setPen(QPen(Qt::black, c.thick));
    if (job.source == HeaderSource::FixedRow) c.p.drawLine(QPointF(0, 0), QPointF(width, 0));
    c.p.drawLine(QPointF(0, 0), QPointF(0, vp.rows * rh));
    c.p.drawLine(QPointF(0, vp.rows * rh), QPointF(width, vp.rows * rh));
    c.p.drawLine(QPointF(width, 0), QPointF(width, vp.rows * rh));
    c.p.setPen(QPen(Qt::black, c.thin));
  }
  c.p.setFont(job.bodyFont);
  TextRuns glyphs(job.bodyFont, c.p);
  TextLine laid;
  g.SetRedraw(false);
  // About a millimetre between a cell's text and its borders.
  const double pad = std::max(c.thin * 2, job.dpiX * 1.0 / 25.4);
  int line = 0;
  for (int row = vp.firstRow; row < vp.endRow; ++row) {
    if (job.delRowHeight0 && job.rowHeights[row] == 0) continue;
    double x = 0;
    for (int col : c.cols) {
      const double w = job.colWidths[col];
      // A hidden column (no width) shows nothing of its text, which would
      // only be laid out and clipped away: the books keep their codes and
      // names in such columns on every row.
      if (w <= 0) continue;
      const QString text = g.TextMatrix(row, col);
      if (!text.isEmpty()) {
        const QRectF cell(x, line * rh, w, rh);
        bodyText(c.p, job.bodyFont, glyphs, laid, text, cell,
                 QRectF(x + pad, line * rh + 1, w - 2 * pad, rh - 2), c.thin,
                 Alignment(job.colAligns[col], job.overlay ? false : g.IsExtendedGrid()));
      }
      x += w;
    }
    ++line;
  }
  g.SetRedraw(true);
}

void pageBrow(QPainter& p, PrintJob& job, double x, double width, double titleTop) {
  const double v = job.PixelsY(30);
  QFont big = JobFont(QFont(QStringLiteral("宋体")), job.dpiY, true);
  big.setPixelSize(std::max(1, static_cast<int>(0.24 * v)));
  QFont small = big;
  small.setPixelSize(std::max(1, static_cast<int>(0.12 * v)));
  double y = titleTop - v + 0.1 * v;
  for (int i = 0; i < 5; ++i) {
    const QFont& f = i == 0 ? big : small;
    p.setFont(f);
    const QFontMetricsF fm(f, p.device());
    const double tw = fm.horizontalAdvance(job.pageBrowLines[i]);
    const double tx = job.pageBrowAlign == 1 ? width - tw : (job.pageBrowAlign == 2 ? (width - tw) / 2 : 0);
    p.drawText(QPointF(x + tx, y + fm.ascent()), job.pageBrowLines[i]);
    y += fm.height();
  }
}

}  // namespace

namespace {
// A sheet of whole-page forms: its blocks one under the other, with the
// spacing between them and, when asked, a separator line in its middle.
int drawForms(QPainter& p, PrintJob& job, int page) {
  const bool withFixed = !job.overlay && !job.preprinted;
  const double gap = job.blockGap;
  for (int k = 0; k < job.blocksPerSheet; ++k) {
    const size_t b = static_cast<size_t>(page) * job.blocksPerSheet + k;
    if (b >= job.blocks.size()) break;
    const PrintJob::Block& blk = job.blocks[b];
    std::vector<const ReportTemplate::Row*> rows;
    for (int r = 0; r < blk.count; ++r) rows.push_back(&job.formRows[blk.first + r]);
    const double y = k * (job.blockH + gap);
    const ReportTemplate::Row& head = job.formRows[blk.first - (blk.sub - 1) * job.title->RowsPerBlock()];
    job.title->DrawBlock(p, QRectF(0, y, job.printable.width(), job.blockH), job.dpiX, job.dpiY, head, rows,
                         blk.sub, blk.subs, withFixed, job.baseFont);
    if (job.formSeparators && k + 1 < job.blocksPerSheet && b + 1 < job.blocks.size()) {
      p.setPen(QPen(Qt::black, std::max(1.0, job.dpiX / 300.0), Qt::DashLine));
      p.drawLine(QPointF(0, y + job.blockH + gap / 2),
                 QPointF(job.printable.width(), y + job.blockH + gap / 2));
    }
  }
  return 0;
}
}  // namespace

namespace {

// One page of wage bars: the title line, then every bar as one line pair per
// column group (captions over values), cut lines between the bars.
int drawWageBars(QPainter& p, PrintJob& job, int page) {
  IPrintGrid& g = *job.grid;
  const double W = job.printable.width();
  const double e = job.wageTitleH;
  const double thin = std::max(1.0, job.dpiX / 300.0);
  p.setPen(QPen(Qt::black, thin));
  QFont tf = JobFont(QFont(QStringLiteral("宋体")), job.dpiY, true);
  tf.setPixelSize(std::max(1, static_cast<int>(0.8 * e)));
  p.setFont(tf);
  const double tw = QFontMetricsF(tf, p.device()).horizontalAdvance(job.wageBarTitle);
  p.drawText(QRectF((W - tw) / 2, 0, tw + 1, 0.8 * e), Qt::AlignCenter | Qt::TextSingleLine,
             job.wageBarTitle);
  p.drawLine(QPointF((W - tw) / 2, 0.8 * e), QPointF((W + tw) / 2, 0.8 * e));
  p.drawLine(QPointF((W - tw) / 2, 0.9 * e), QPointF((W + tw) / 2, 0.9 * e));
  p.setFont(job.headerFont);
  const double hh = job.headerH, rh = job.layout.rowHeight;
  const VerticalPage& vp = job.layout.vpages[page];
  double y = e;
  int bar = 0;
  g.SetRedraw(false);
  for (int row = vp.firstRow; row < vp.endRow; ++row) {
    if (job.delRowHeight0 && job.rowHeights[row] == 0) continue;
    for (const std::vector<int>& cols : job.wageGroups) {
      double w = 0;
      for (int c : cols) w += job.colWidths[c];
      for (double ly : {y, y + hh, y + hh + rh}) p.drawLine(QPointF(0, ly), QPointF(w, ly));
      p.drawLine(QPointF(0, y), QPointF(0, y + hh + rh));
      double x = 0;
      for (int c : cols) {
        const double cw = job.colWidths[c];
        const QString caption =
            job.source == HeaderSource::Control && job.header ? job.header->ColText(c) : g.TextMatrix(0, c);
        cellText(p, job, QRectF(x + 1, y + 1, cw - 1, hh - 1), caption);
        const QString value = g.TextMatrix(row, c);
        if (!value.isEmpty()) {
          p.drawText(QRectF(x + 1, y + hh + 1, cw - 2, rh - 2),
                     Alignment(g.ColAlignment(c), false) | Qt::AlignVCenter | Qt::TextSingleLine, value);
        }
        p.drawLine(QPointF(x + cw + 1, y), QPointF(x + cw + 1, y + hh + rh));
        x += cw;
      }
      y += rh + hh;
    }
    if (++bar < vp.rows) {
      p.drawLine(QPointF(0, y + job.wageGap / 2.0), QPointF(W, y + job.wageGap / 2.0));
      y += job.wageGap;
    }
  }
  g.SetRedraw(true);
  return 0;
}

}  // namespace

int DrawPage(QPainter& p, PrintJob& job, int page) {
  if (page < 0 || page >= job.PageCount()) return RtpCode::kFirstPageBeyondLast;
  job.currentPage = page;
  if (job.printType >= enmrtpProof && job.printType <= enmrtpFixedAsset) return drawForms(p, job, page);
  if (job.printType == enmrtpWageBar) {
    p.save();
    const int code = drawWageBars(p, job, page);
    p.restore();
    return code;
  }
  const auto [v, h] = job.layout.PageOf(page);
  const VerticalPage& vp = job.layout.vpages[v];
  const std::vector<int>& cols = job.layout.hpages[h];
  const double P = job.printable.width();
  const double tableW = job.layout.TableWidth(h, job.colWidths);
  // Compressed: everything as wide as the columns, squeezed onto the paper.
  const double sx = job.compressed && tableW > 0 ? P / tableW : 1.0;
  const double shownW = tableW * sx;
  const double offset = (job.overlay || job.compressed) ? 0 : std::max(0.0, (P - shownW) / 2);
  const bool preprinted = job.preprinted && !job.compressed;
  Ctx c{p,
        job,
        cols,
        std::max(1.0, job.dpiX / 300.0),
        std::max(1.0, job.dpiX / 100.0),
        !job.overlay && !preprinted};
  if (job.border != enmrtpDoubleLine) c.thick = c.thin;
  p.save();
  p.setPen(QPen(Qt::black, c.thin));
  p.setBrush(Qt::NoBrush);
  double y = 0;
  const bool autoWidth = job.adjustCapWidth && !job.overlay && job.grid;
  // The title and tail keep the width of the run's widest sheet: on a
  // narrow continuation sheet their texts would print over each other and
  // the page label be cut.
  double runW = shownW;
  for (size_t s = 0; s < job.layout.hpages.size(); ++s)
    runW = std::max(runW, job.layout.TableWidth(static_cast<int>(s), job.colWidths) * sx);
  runW = std::min(runW, P);
  const double titleX = autoWidth ? std::max(0.0, (P - runW) / 2) : 0;
  const double titleW = autoWidth ? runW : P;
  // Page numbers of the title (horizontal page, start page plus vertical
  // page) for account books, self-defined tables and bills; self-defined
  // tables and bills hand the same numbers to their tail, account books none.
  const bool numbered =
      job.printType == enmrtpAccount || job.printType == enmrtpSlfDefTbl || job.printType == enmrtpBill;
  const int hp = numbered ? h + 1 : page + 1;
  const int vpn = numbered ? job.startPageNo + v : job.startPageNo;
  const int sheets = numbered ? static_cast<int>(job.layout.hpages.size()) : 1;
  const bool tailNumbered = job.printType == enmrtpSlfDefTbl || job.printType == enmrtpBill;
  if (job.title) {
    if (job.printType == enmrtpSlfDefTbl && job.pageBrow) pageBrow(p, job, titleX, titleW, y);
    job.title->Draw(p, QRectF(titleX, y, titleW, job.titleH), job.dpiX, job.dpiY, hp, vpn,
                    job.selfDefFont ? job.capRatio : 100, !(job.overlay || preprinted), job.baseFont, sheets);
  }
  y += job.titleH;
  if (job.headerH > 0 && (!preprinted || job.prnHeader)) {
    p.save();
    p.translate(offset, y);
    p.scale(sx, 1);
    p.setFont(job.headerFont);
    p.setBackgroundMode(Qt::OpaqueMode);
    switch (job.source) {
      case HeaderSource::FixedRow:
        fixedRowHeader(c);
        break;
      case HeaderSource::GridHeader:
        gridHeader(c);
        break;
      case HeaderSource::Control:
        controlHeader(c);
        break;
      case HeaderSource::None:
        break;
    }
    if (c.boxes) {
      p.setPen(QPen(Qt::black, c.thick));
      p.drawLine(QPointF(0, job.headerH), QPointF(0, 0));
      p.drawLine(QPointF(0, 0), QPointF(tableW, 0));
      p.drawLine(QPointF(tableW, 0), QPointF(tableW, job.headerH));
    }
    p.restore();
  }
  y += job.headerH;
  p.save();
  p.translate(offset, y);
  p.scale(sx, 1);
  p.setBackgroundMode(Qt::TransparentMode);
  body(c, vp, tableW);
  p.restore();
  if (job.tail && !preprinted) {
    job.tail->Draw(p, QRectF(titleX, job.printable.height() - job.tailH, titleW, job.tailH), job.dpiX,
                   job.dpiY, tailNumbered ? hp : 0, tailNumbered ? vpn : 0,
                   job.selfDefFont ? job.ftRatio : 100, !job.overlay, job.baseFont);
  }
  p.restore();
  return 0;
}

}  // namespace PageRenderer
