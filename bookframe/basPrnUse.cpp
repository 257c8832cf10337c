// Book-print binding; see basPrnUse.h.
#include "bookframe/basPrnUse.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <vector>

#include "bookframe/PrnBindEnv.h"
#include "bookframe/PubMod1Prn.h"
#include "bookframe/ZwMainPrn.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "printctl/IPrintGrid.h"
#include "printctl/IPrintHeader.h"
#include "printctl/PageRenderer.h"
#include "printctl/TablePrintControl.h"

namespace basPrnUse {

QStringList gFldName;
QList<int> gFldType;
QList<int> gFldSize;

namespace {

// The stored paper: its code, and for a self-defined paper its size
// ("256,<width>,<height>", 0.1 mm, portrait terms), without which the
// paper could not be set again and would fall back to A4.
struct StoredPaper {
  int code = 0;
  int width = 0;
  int height = 0;
};

StoredPaper readPaper(const QString& text) {
  const QStringList parts = text.trimmed().split(QLatin1Char(','));
  return {parts.value(0).trimmed().toInt(), parts.value(1).trimmed().toInt(), parts.value(2).trimmed().toInt()};
}

QString paperText(const TablePrintControl& ctl, int code) {
  if (code != PAPER_SELF_DEFINED) return QString::number(code);
  const PageSettings& p = ctl.Page();
  const bool portrait = p.orientation == enmrtpPortrait;
  return QStringLiteral("%1,%2,%3")
      .arg(code)
      .arg(portrait ? p.width : p.height)
      .arg(portrait ? p.height : p.width);
}

// Paper and orientation of stored settings. Paper first, so that the margins
// that follow are checked against the report's own paper.
void applyPaper(TablePrintControl& ctl, const QStringList& set) {
  ctl.SetlngrtpPaperOrient(set.value(1) == QLatin1String("True") ? 1 : 0);
  const StoredPaper paper = readPaper(set.value(0));
  if (paper.code == PAPER_SELF_DEFINED && paper.width > 0 && paper.height > 0)
    ctl.rtpSetSelfDefPaper(paper.width, paper.height);
  else if (paper.code > 0)
    ctl.SetlngrtpPaperSize(paper.code);
}

void applyMargins(TablePrintControl& ctl, const QStringList& set) {
  if (set.value(2).isEmpty()) return;
  ctl.rtpSetMargin(set.value(2).toInt(), set.value(3).toInt(), set.value(4).toInt(), set.value(5).toInt());
}

int layoutNumber(const PrePrintedLayout& pl) {
  if (pl.multiColumn) return !pl.page ? 20 : (*pl.page == 1 ? 18 : 19);
  return pl.layout;
}

std::unique_ptr<DbRecordset> tableRow(const PrnBindEnv& env, const PrePrintedLayout& pl) {
  return env.conn->OpenRecordset(
      QStringLiteral("SELECT * FROM GL_mybooktype WHERE itable_id = ? AND ifield_id = 0"), dbOpenSnapshot,
      {layoutNumber(pl)});
}

bool bindPrePrinted(TablePrintControl& ctl, const QString& workTable, const PrnBindEnv& env,
                    const PrePrintedLayout& pl) {
  auto rs = tableRow(env, pl);
  if (rs->Eof()) return false;
  const QString name = rs->Text(QStringLiteral("ctable_name"));
  const bool size2 = name.contains(QStringLiteral("外币")) || name.contains(QStringLiteral("数量")) ||
                     name.contains(QStringLiteral("多栏账"));
  int l = 0, t = 0, r = 0, b = 0;
  ctl.rtpGetMargin(&l, &t, &r, &b);
  ctl.rtpSetMargin(static_cast<int>(rs->Int(QStringLiteral("itable_left"))),
                   static_cast<int>(rs->Int(QStringLiteral("itable_top"))), r, b);
  ctl.SetlngrtpFitRows(static_cast<int>(rs->Int(QStringLiteral("itable_line"))));
  const QStringList nums = rs->Text(QStringLiteral("cfield_name")).trimmed().split(',');
  auto num = [&](int i) { return nums.value(i).trimmed().toInt(); };
  ctl.SetlngrtpPaperSize(num(0));
  ctl.SetlngrtpPaperOrient(num(1) == 1 ? 1 : 0);
  if (ctl.lngrtpPaperSize() == 256) {
    // The family's sizes, width first (as 3830 x 2930 is stored).
    auto family = [&](int& w, int& h) {
      if (env.tdFormat == 5) {
        w = size2 ? env.selfDef2Width : env.selfDef1Width;
        h = size2 ? env.selfDef2Height : env.selfDef1Height;
      } else {
        w = 3830;
        h = 2930;
      }
    };
    int w = 0, h = 0;
    if (env.tdFormat == 1 || env.tdFormat == 5) {
      family(w, h);
    } else if (pl.multiColumn && env.readTdFormat && env.readTdFormat() == 0) {
      family(w, h);
    } else {
      w = num(3);
      h = num(2);
    }
    ctl.rtpSetSelfDefPaper(w, h);
  }
  ctl.SetlngrtpRowHeight(static_cast<int>(rs->Int(QStringLiteral("ifieldwidth"))));
  ctl.SetstrrtpTitleTempletFile(env.repPath + rs->Text(QStringLiteral("ctable_up")).trimmed() +
                                QStringLiteral(".rep"));
  ctl.SetstrrtpTitleTempTable(workTable);
  ctl.SetstrrtpTailTempletFile(env.repPath + rs->Text(QStringLiteral("ctable_down")).trimmed() +
                               QStringLiteral(".rep"));
  ctl.SetstrrtpTailTempTable(pl.multiColumn || pl.tailTable.isEmpty() ? workTable : pl.tailTable);
  ctl.SetrtpPrintFont(QFont(QStringLiteral("宋体"), 11));
  ctl.SetstrrtpTempBase(env.workDbPath);
  ctl.SetbFitPrintFlag(true);
  ctl.SetlngrtpType(1);
  return true;
}

}  // namespace

QString TemplatePath(const QString& folder, const QString& name) {
  QString dir = folder;
  if (!dir.endsWith('/') && !dir.endsWith('\\')) dir += '/';
  return dir + QStringLiteral("rep/") + name + QStringLiteral(".rep");
}

bool HasPrePrintedLayout(const PrnBindEnv& env, const PrePrintedLayout& layout) {
  return !tableRow(env, layout)->Eof();
}

bool InitPrnCtl(TablePrintControl& ctl, const QString& workTable, IPrintGrid* grid, const QString& formatName,
                const PrnBindEnv& env, IPrintHeader* header, int repeatBegin, int repeatEnd,
                const std::optional<PrePrintedLayout>& layout) {
  if (layout) {
    ctl.SetobjrtpHeader(header);
    const bool bound = bindPrePrinted(ctl, workTable, env, *layout);
    ctl.SetobjrtpBodyGrid(grid);
    return bound;
  }
  const QStringList set = env.getPrnSet ? env.getPrnSet(formatName) : QStringList();
  QStringList names{QString(), QString(), QString()};
  PubMod1::GetPrintTemplate(formatName, names, env);
  ctl.SetobjrtpHeader(header);
  ctl.SetlngrtpBodyRepeatBegin(repeatBegin);
  ctl.SetlngrtpBodyRepeatEnd(repeatEnd);
  ctl.SetlngrtpType(1);
  ctl.SetstrrtpTempBase(env.workDbPath);
  ctl.SetlngrtpStressOrPagedFlag(1);
  ctl.SetstrrtpTitleTempletFile(TemplatePath(env.programDir, names[1]));
  ctl.SetstrrtpTailTempletFile(TemplatePath(env.programDir, names[2]));
  ctl.SetbFitPrintFlag(false);
  ctl.SetstrrtpTitleTempTable(workTable);
  ctl.SetstrrtpTailTempTable(workTable);
  applyPaper(ctl, set);
  applyMargins(ctl, set);
  ctl.SetobjrtpBodyGrid(grid);
  return true;
}

namespace {

// Whether a table of `twips` fits the sheet across, the sheet turned to
// landscape first when no page set-up is stored for the format.
bool FitSheet(TablePrintControl& ctl, const QString& formatName, const PrnBindEnv& env, qint64 twips) {
  int left = 0, top = 0, right = 0, bottom = 0;
  ctl.rtpGetMargin(&left, &top, &right, &bottom);
  // Tenths of a millimetre, as the paper and margins are kept.
  const qint64 table = twips * 254 / 1440;
  const auto fits = [&] { return table <= ctl.Page().width - left - right; };
  if (fits()) return true;
  const QStringList set = env.getPrnSet ? env.getPrnSet(formatName) : QStringList();
  const bool stored = !set.value(2).isEmpty();
  if (!stored && ctl.Page().orientation == enmrtpPortrait) {
    ctl.SetlngrtpPaperOrient(enmrtpLandscape);
    // Still too wide: landscape takes the fewest sheets, or the mildest scale.
    return fits();
  }
  return false;
}

QString Bare(QString text) { return text.remove(QLatin1Char(' ')).remove(QChar(0x3000)).trimmed(); }

}  // namespace

void FitBookPage(TablePrintControl& ctl, const QString& formatName, const PrnBindEnv& env, qint64 tableTwips,
                 bool ownWidths) {
  if (!FitSheet(ctl, formatName, env, tableTwips) && !ownWidths) ctl.SetlngrtpStressOrPagedFlag(0);
}

QList<int> WidthsForText(const IPrintGrid& grid, int skip) { return WidthsForText(grid, skip, grid.Font()); }

namespace {

// About a millimetre either side, as the cells are padded, and a little
// for the rounding of the device's glyph widths.
constexpr int kPadding = 2 * 57 + 30;

// A column prints in whole millimetres.
double PrintedTwips(int own) { return std::lround(own / 56.7) * 56.7; }

// Twips of a text on one line at a font (at 1440 pixels an inch: one pixel
// a twip), each character measured once.
class TextTwips {
 public:
  explicit TextTwips(const QFont& font) : metrics_(font) {}
  double operator()(const QString& text) {
    double w = 0;
    for (const QChar ch : text) {
      auto it = advance_.find(ch.unicode());
      if (it == advance_.end()) it = advance_.insert(ch.unicode(), metrics_.horizontalAdvance(ch));
      w += *it;
    }
    return w;
  }

 private:
  QFontMetricsF metrics_;
  QHash<char16_t, double> advance_;
};

// A caption of the heading over columns first..last (one for most).
struct Caption {
  int first, last;
  QString text;
};

// The captions the print's heading shows, as the print control heads it:
// an extended grid's fixed rows with their joined cells, else the header
// control's groups and columns, else the grid's last fixed row.
QList<Caption> HeadingCaptions(const IPrintGrid& grid, const IPrintHeader* header) {
  QList<Caption> out;
  const int cols = grid.Cols();
  if (grid.IsExtendedGrid()) {
    for (int r = 0; r < grid.FixedRows(); ++r)
      for (int c = 0; c < cols; ++c) {
        int r1 = r, c1 = c, r2 = r, c2 = c;
        grid.GetJoinCells(r, c, r1, c1, r2, c2);
        if (r1 == r && c1 == c) out.append({c, std::min(std::max(c, c2), cols - 1), grid.TextMatrix(r, c)});
      }
  } else if (header) {
    std::vector<bool> single(static_cast<size_t>(cols), false);
    for (int g = 0; g < header->GroupCount(); ++g) {
      int first = -1, last = -1;
      header->GroupRange(g, first, last);
      if (first < 0 || last < first || first >= cols) continue;
      last = std::min(last, cols - 1);
      if (first == last) single[static_cast<size_t>(first)] = true;
      out.append({first, last, first == last ? header->ColText(first) : header->GroupText(g)});
    }
    for (int c = 0; c < cols && c < header->ColCount(); ++c)
      if (!single[static_cast<size_t>(c)]) out.append({c, c, header->ColText(c)});
  } else if (grid.FixedRows() > 0) {
    for (int c = 0; c < cols; ++c) out.append({c, c, grid.TextMatrix(grid.FixedRows() - 1, c)});
  }
  return out;
}

// Widens `widths` where a caption of the heading, printed in the bold
// heading font, would be squeezed or wrapped by its box: the cell (or the
// cells it spans) less the side lines of the heading, about a fifth of a
// millimetre each. A caption over several columns widens them evenly by
// what their sum lacks; `skip` is not widened.
void WidenForHeading(QList<int>& widths, const IPrintGrid& grid, const IPrintHeader* header, int skip,
                     const QFont& head) {
  TextTwips twips(PageRenderer::JobFont(head, 1440, true));
  constexpr int kSides = 2 * 12 + 8;
  QList<Caption> captions = HeadingCaptions(grid, header);
  // Single columns first, so that a group over them counts their widths.
  std::stable_sort(captions.begin(), captions.end(),
                   [](const Caption& a, const Caption& b) { return (a.last - a.first) < (b.last - b.first); });
  for (const Caption& cap : captions) {
    const QString text = PageRenderer::Caption(cap.text, false);
    if (text.trimmed().isEmpty()) continue;
    double wide = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) wide = std::max(wide, twips(line));
    double printed = 0;
    QList<int> growing;
    for (int c = cap.first; c <= cap.last; ++c) {
      if (widths.value(c) <= 0) continue;
      printed += PrintedTwips(widths[c]);
      if (c != skip) growing << c;
    }
    if (printed <= 0 || growing.isEmpty() || wide <= printed - kSides) continue;
    const double lack = std::ceil(wide) + kPadding - printed;
    const int each = static_cast<int>(std::ceil(lack / growing.size()));
    for (const int c : growing) widths[c] += each;
  }
}

}  // namespace

QList<int> WidthsForText(const IPrintGrid& grid, int skip, const QFont& font) {
  // The print's body font at 1440 pixels an inch: one pixel a twip.
  // A body of many pages measures its characters once each, not its texts:
  // a cell's text runs on one line, the sum of its advances its width.
  TextTwips twips(PageRenderer::JobFont(font, 1440, false));
  // A column prints in whole millimetres; a text is cut only where it is
  // wider than that less the border lines (a little more than a twentieth
  // of a millimetre each), as one narrower moves into the padding whole.
  const auto cuts = [](int own, double text) {
    constexpr int kBorders = 2 * 4;
    return text > PrintedTwips(own) - kBorders;
  };
  // Row by row: a spooled body reads a row at a time, and a column at a
  // time read each row once a column.
  std::vector<int> measured;
  for (int c = 0; c < grid.Cols(); ++c)
    if (grid.ColWidth(c) > 0 && c != skip) measured.push_back(c);
  std::vector<double> widest(static_cast<size_t>(grid.Cols()), 0);
  // A row of no height prints nothing (a row the book hides).
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
    if (grid.RowHeight(r) > 0)
      for (const int c : measured) widest[c] = std::max(widest[c], twips(grid.TextMatrix(r, c)));
  QList<int> out;
  for (int c = 0; c < grid.Cols(); ++c) {
    const int own = grid.ColWidth(c);
    // A column whose texts print whole keeps its width, so that a book of
    // small figures prints as it did.
    out << (widest[c] > 0 && cuts(own, widest[c]) ? static_cast<int>(std::ceil(widest[c])) + kPadding : own);
  }
  return out;
}

QList<int> WidthsForText(const IPrintGrid& grid, int skip, const QFont& body, const IPrintHeader* header,
                         const QFont& head) {
  QList<int> out = WidthsForText(grid, skip, body);
  WidenForHeading(out, grid, header, skip, head);
  return out;
}

int DigestColumn(const IPrintGrid& grid, const IPrintHeader* header) {
  const QString digest = QStringLiteral("摘要");
  for (int c = 0; c < grid.Cols(); ++c) {
    if (grid.ColWidth(c) <= 0) continue;
    if (header && c < header->ColCount() && Bare(header->ColText(c)) == digest) return c;
    for (int r = 0; r < grid.FixedRows(); ++r)
      if (Bare(grid.TextMatrix(r, c)) == digest) return c;
  }
  return -1;
}

namespace {

// FitBookPage, and with `fillSummary` false FitTablePage.
void FitSized(TablePrintControl& ctl, const QString& formatName, const PrnBindEnv& env, bool fillSummary) {
  const IPrintGrid* grid = ctl.objrtpBodyGrid();
  if (!grid) return;
  // The summary is never sized for its texts: with the default widths it
  // takes what the others leave, with the user's own it keeps its width.
  const int summary = fillSummary ? DigestColumn(*grid, ctl.objrtpHeader()) : -1;
  const int digest = env.ownWidths ? -1 : summary;
  // Every other column as wide as the widest text its body prints in the
  // body font of the print, so that no figure or voucher number is cut at
  // its border; the fit below then scales the table so sized, its text
  // with it, to the sheet. A body font chosen in the print settings later
  // (in the preview) sizes the columns again for that font.
  const QFont font = ctl.rtpBodyFont();
  const QFont head = ctl.rtpHeadFont();
  const IPrintHeader* header = ctl.objrtpHeader();
  const QList<int> widths = WidthsForText(*grid, summary, font, header, head);
  ctl.SetrtpColumnWidths(widths);
  ctl.SetrtpTextSizer([grid, summary, header](const QFont& body, const QFont& heading) {
    return WidthsForText(*grid, summary, body, header, heading);
  }, font, head, !env.ownWidths);
  qint64 others = 0;
  int widest = 0;
  for (int c = 0; c < grid->Cols(); ++c) {
    if (c == digest) continue;
    const int w = std::max(0, widths.value(c));
    others += w;
    widest = std::max(widest, w);
  }
  if (digest < 0) {
    FitBookPage(ctl, formatName, env, others, env.ownWidths);
    return;
  }
  // The caption in the print's characters, a little room either side; a
  // summary narrower than a figure column holds no summary, unless the
  // book's own summary is narrower still.
  const int own = grid->ColWidth(digest);
  const int caption = static_cast<int>(QStringLiteral("摘要").size()) * 240 + 240;
  const int least = std::max(caption, std::min(own, widest));
  ctl.SetrtpFillColumn(digest, least);
  if (!FitSheet(ctl, formatName, env, others + least)) ctl.SetlngrtpStressOrPagedFlag(0);
}

}  // namespace

void FitBookPage(TablePrintControl& ctl, const QString& formatName, const PrnBindEnv& env) {
  FitSized(ctl, formatName, env, true);
}

void FitTablePage(TablePrintControl& ctl, const QString& formatName, const PrnBindEnv& env) {
  FitSized(ctl, formatName, env, false);
}

void PageSetup(const QString& formatName, TablePrintControl& ctl, const PrnBindEnv& env) {
  QStringList set = env.getPrnSet ? env.getPrnSet(formatName) : QStringList();
  while (set.size() < 6) set << QString();
  applyPaper(ctl, set);
  applyMargins(ctl, set);
  int lp1 = 1, lp2 = 1;
  QString form;
  const int r = ctl.rtpPageSetup(&lp1, &lp2, &form);
  if (r == -1 || r % 65536 >= 1000) return;
  // 1 is both "dialog failed" and Letter in landscape: the control's paper tells.
  if (r == 1 && ctl.Page().paperSize != 1) return;
  set[0] = paperText(ctl, r % 65536);
  set[1] = std::lround(r / 65536.0) == 1 ? QStringLiteral("True") : QStringLiteral("False");
  int l = 0, t = 0, rr = 0, b = 0;
  ctl.rtpGetMargin(&l, &t, &rr, &b);
  set[2] = QString::number(l);
  set[3] = QString::number(t);
  set[4] = QString::number(rr);
  set[5] = QString::number(b);
  if (env.savePrnSet) env.savePrnSet(formatName, set);
}

void PrintToFile(TablePrintControl& ctl, const QStringList& names, const QList<int>& types,
                 const QList<int>& sizes, IPrintUi* ui) {
  ctl.SetobjrtpHeader(nullptr);
  ZwMain::ShowPrnError(ctl.rtpPrintToFile(-1, QString(), 0, static_cast<int>(names.size())),
                       PrnAction::DataOut, ui);
  for (int i = 0; i < names.size(); ++i) {
    ZwMain::ShowPrnError(ctl.rtpPrintToFile(i, names[i], types.value(i, 10), sizes.value(i)),
                         PrnAction::DataOut, ui);
  }
  ZwMain::ShowPrnError(ctl.rtpPrintToFile(-2, QString(), 0, 0), PrnAction::DataOut, ui);
}

void DataOut(IPrintGrid* grid, TablePrintControl& ctl, IPrintUi* ui) {
  QStringList names;
  QList<int> types, sizes;
  for (int c = 0; c < gFldType.size(); ++c) {
    if (gFldSize.value(c) == 0) continue;
    types << gFldType[c];
    sizes << gFldSize.value(c);
    names << gFldName.value(c);
  }
  ctl.SetobjrtpHeader(nullptr);
  ctl.SetobjrtpBodyGrid(grid);
  PrintToFile(ctl, names, types, sizes, ui);
}

}  // namespace basPrnUse
