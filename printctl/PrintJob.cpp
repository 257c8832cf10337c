// Job layout: column and row reading, section measuring, pagination.
#include "printctl/PrintJob.h"

#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "printctl/IPrintGrid.h"
#include "printctl/IPrintHeader.h"
#include "printctl/PrintTypes.h"
#include "printctl/TextRuns.h"

namespace {
int twipsToMm(int twips) { return static_cast<int>(std::lround(twips * 10.0 / 567.0)); }
}  // namespace

int PrintJob::TwipsToPixelsX(int twips) const { return PixelsX(twipsToMm(twips)); }
int PrintJob::TwipsToPixelsY(int twips) const { return PixelsY(twipsToMm(twips)); }

int PrintJob::Layout() {
  layout = LayoutResult{};
  if (printType > enmrtpBill) return RtpCode::kTypeNotSupported;
  if (printType >= enmrtpProof && printType <= enmrtpFixedAsset) return LayoutForms();
  if (overlay && compressed) return RtpCode::kOverlayCompressed;
  const int P = printable.width();
  const int PH = printable.height();
  titleH = title ? title->HeightPixels(dpiY) : 0;
  tailH = tail ? tail->HeightPixels(dpiY) : 0;
  if (titleH > PH + 5 || tailH > PH + 5 || titleH + tailH > PH) return RtpCode::kPaperTooLow;
  if (!grid) return RtpCode::kNoGridForType;

  const int cols = grid->Cols();
  const int rows = grid->Rows();
  const int fixedRows = grid->FixedRows();
  colWidths.assign(cols, 0);
  colAligns.assign(cols, 0);
  for (int c = 0; c < cols; ++c) {
    if (overlay) {
      const int w = c < static_cast<int>(fitWidths.size()) ? fitWidths[c] : 50;
      colWidths[c] = PixelsX(w / 10.0);
      colAligns[c] = c < static_cast<int>(fitAligns.size()) ? fitAligns[c] : 2;
    } else {
      colWidths[c] = TwipsToPixelsX(c < static_cast<int>(colTwips.size()) ? colTwips[c] : grid->ColWidth(c));
      colAligns[c] = grid->ColAlignment(c);
    }
  }
  if (!overlay && fillCol >= 0 && fillCol < cols && colWidths[fillCol] > 0) {
    int others = 0;
    for (int c = 0; c < cols; ++c)
      if (c != fillCol) others += colWidths[c];
    colWidths[fillCol] = std::max(TwipsToPixelsX(fillMinTwips), P - others);
  }
  rowHeights.assign(rows, 0);
  for (int r = 0; r < rows; ++r) rowHeights[r] = TwipsToPixelsY(grid->RowHeight(r));

  if (source == HeaderSource::Control && header) {
    headerH = static_cast<int>(header->HeightPixels() * dpiY / 96.0);
  } else if (source == HeaderSource::GridHeader || source == HeaderSource::FixedRow) {
    headerH = (rows > 0 ? rowHeights[0] : 0) * fixedRows;
  } else {
    headerH = 0;
  }
  // Each band of the heading holds a line of the heading font: a heading
  // font chosen larger makes the heading taller rather than cutting its
  // captions at the band's lines.
  if (headerH > 0 && !overlay) headerH = std::max(headerH, HeadingBands() * LineRoom(headerFont, true));
  if (printType == enmrtpWageBar) return LayoutWageBars();
  // A compressed report is drawn as wide as its columns and squeezed onto the
  // paper width: heights offered to the sections stay unscaled.
  LayoutInput in;
  in.printableWidth = P;
  in.printableHeight = PH;
  in.titleHeight = titleH;
  in.headerHeight = headerH;
  in.tailHeight = tailH;
  in.colWidths = colWidths;
  in.rowHeights = rowHeights;
  in.fixedRows = fixedRows;
  in.bodyRows = bodyRows;
  // A row the body font's line does not fit (a font chosen larger than the
  // rows were made for) is made taller, so that its text is not cut by the
  // row's lines.
  in.minRowHeight = overlay ? 0 : LineRoom(bodyFont, false);
  in.delRowHeight0 = delRowHeight0;
  in.repeatBegin = repeatBegin;
  in.repeatEnd = repeatEnd;
  in.printOrient = printOrient;
  in.compressed = compressed;
  in.overlay = overlay;
  in.fitRows = fitRows;
  in.fitRowHeight = PixelsY(rowHeight01mm / 10.0);
  layout = PageLayout::Layout(in);
  currentPage = 0;
  // Rows a page set by count cannot grow: the font shrinks to them.
  if (layout.code == 0 && !overlay && bodyRows > 0 && layout.rowHeight < in.minRowHeight) {
    const int room = layout.rowHeight - (in.minRowHeight - bodyFont.pixelSize());
    if (bodyFont.pixelSize() > 0) bodyFont.setPixelSize(std::max(1, room));
  }
  return layout.code;
}

int PrintJob::LineRoom(const QFont& font, bool wholeLine) const {
  // A body text is drawn as its glyphs: its em (a Chinese character's
  // height) must fit between the rows' thin lines. A caption is drawn on an
  // opaque ground as high as its line (Latin and Chinese together), which
  // would wipe out the band's lines it overlaps, the table's thick one
  // among them. Either with a pixel of white and half its line (drawn on
  // the edge) either side.
  const double rule = wholeLine ? std::max(1.0, dpiY / 100.0) : std::max(1.0, dpiY / 300.0);
  double text = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpiY / 72.0;
  if (wholeLine) {
    QTextLayout layout(QStringLiteral("国Ag"), font);
    const QTextLine line = TextRuns::OneLine(layout);
    if (line.isValid()) text = std::max(text, line.height());
  }
  return static_cast<int>(std::ceil(text + rule + 2));
}

int PrintJob::HeadingBands() const {
  if (source != HeaderSource::Control || !header) return source == HeaderSource::GridHeader ? grid->FixedRows() : 1;
  // A column's caption takes the heading's height when it is a group of
  // its own, else the lower half under its group's caption.
  std::vector<bool> whole(static_cast<size_t>(grid->Cols()), false);
  for (int g = 0; g < header->GroupCount(); ++g) {
    int first = -1, last = -1;
    header->GroupRange(g, first, last);
    if (first >= 0 && first == last && first < grid->Cols()) whole[static_cast<size_t>(first)] = true;
  }
  for (int c = 0; c < grid->Cols(); ++c)
    if (colWidths[static_cast<size_t>(c)] > 0 && !whole[static_cast<size_t>(c)]) return 2;
  return 1;
}

int PrintJob::LayoutForms() {
  if (!title || title->RowsPerBlock() < 1) return RtpCode::kTypeNotSupported;
  formRows.clear();
  blocks.clear();
  if (const int e = title->LoadRows(formDb, formTable, formRows); e != 0) return -e;
  if (formRows.empty()) return RtpCode::kNoDataRows;
  // Consecutive rows with the same group value form one group (a voucher),
  // cut into blocks of the form's rows.
  const QString key = title->GroupColumn();
  const int per = title->RowsPerBlock();
  size_t i = 0;
  while (i < formRows.size()) {
    size_t end = i + 1;
    while (end < formRows.size() && !key.isEmpty() && formRows[end].value(key) == formRows[i].value(key))
      ++end;
    const int n = static_cast<int>(end - i);
    const int subs = (n + per - 1) / per;
    const bool chosenGroup = !sheetsOnly || formRows[i].value(key) == sheetGroup;
    for (int s = 0; s < subs; ++s) {
      if (!chosenGroup || (sheetsOnly && std::find(sheets.begin(), sheets.end(), s + 1) == sheets.end()))
        continue;
      blocks.push_back(Block{static_cast<int>(i) + s * per, std::min(per, n - s * per), s + 1, subs});
    }
    i = end;
  }
  if (blocks.empty()) return RtpCode::kNoDataRows;
  blockH = title->HeightPixels(dpiY);
  blockGap = PixelsY(formSpacing01mm / 100.0);
  const int PH = printable.height();
  if (blockH > PH + 5) return RtpCode::kPaperTooLow;
  blocksPerSheet = std::max(1, (PH + blockGap) / std::max(1, blockH + blockGap));
  const int sheets = static_cast<int>((blocks.size() + blocksPerSheet - 1) / blocksPerSheet);
  layout = LayoutResult{};
  layout.vpages.assign(sheets, VerticalPage{});
  layout.hpages.assign(1, {});
  layout.dataRows = static_cast<int>(formRows.size());
  currentPage = 0;
  return 0;
}

int PrintJob::LayoutWageBars() {
  const int fixedRows = grid->FixedRows();
  int dataRows = 0;
  for (int r = fixedRows; r < static_cast<int>(rowHeights.size()); ++r) {
    if (!delRowHeight0 || rowHeights[r] != 0) ++dataRows;
  }
  if (grid->Rows() - fixedRows <= 0) return RtpCode::kNoDataRows;
  if (overlay) return RtpCode::kWageBarOverlay;
  layout = LayoutResult{};
  if (const int e =
          PageLayout::SplitColumns(colWidths, printable.width(), repeatBegin, repeatEnd, wageGroups);
      e != 0) {
    return e;
  }
  const int rh = rowHeights.size() > static_cast<size_t>(fixedRows) && rowHeights[fixedRows] > 0
                     ? rowHeights[fixedRows]
                     : 50;
  wageTitleH = PixelsY(10);
  wageGap = PixelsY(wageBarDist01mm / 10.0);
  const int H = static_cast<int>(wageGroups.size());
  const int R =
      (printable.height() + wageGap - wageTitleH - tailH) / std::max(1, wageGap + (rh + headerH) * H);
  if (R < 1) return RtpCode::kPaperTooLow;
  layout.rowHeight = rh;
  layout.rowsPerPage = R;
  layout.dataRows = dataRows;
  layout.vpages = PageLayout::SplitRows(rowHeights, fixedRows, R, delRowHeight0);
  layout.hpages.assign(1, {});
  currentPage = 0;
  return 0;
}
