// State of one print or preview job: the bound grid and header, the fonts,
// the title and tail templates, the printer geometry and the page layout.
// It lives from job preparation to job release (a preview keeps it open).
#pragma once

#include <QFont>
#include <QHash>
#include <QMarginsF>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

#include "printctl/PageLayout.h"
#include "printctl/ReportTemplate.h"

class IPrintGrid;
class IPrintHeader;

enum class HeaderSource { None, Control, GridHeader, FixedRow };

struct PrintJob {
  // Sources (the host keeps them alive).
  IPrintGrid* grid = nullptr;
  IPrintHeader* header = nullptr;
  HeaderSource source = HeaderSource::None;

  // Job options, copied from the control's properties and settings.
  int printType = 0;
  bool overlay = false;     // bFitPrintFlag
  bool compressed = false;  // lngrtpStressOrPagedFlag 0
  bool preprinted = false;
  bool prnHeader = false;
  bool adjustCapWidth = true;
  bool selfDefFont = false;
  int capRatio = 100;
  int ftRatio = 100;
  int border = 1;
  bool delRowHeight0 = false;
  int startPageNo = 1;
  int printOrient = 1;
  int bodyRows = 0;
  int fitRows = 30;
  int rowHeight01mm = 400;
  int repeatBegin = 0;
  int repeatEnd = -1;
  QFont baseFont;
  std::vector<int> fitWidths;  // 0.1 mm per column (overlay printing)
  std::vector<int> fitAligns;
  // The column that fills the printable width the others leave (-1 none),
  // at least fillMinTwips wide.
  int fillCol = -1;
  int fillMinTwips = 0;
  // Widths (twips) in place of the grid's, by column; a column beyond the
  // list takes the grid's.
  std::vector<int> colTwips;
  bool pageBrow = false;
  int pageBrowAlign = 0;
  QString pageBrowLines[5];

  // Printer geometry: resolution and the printable rectangle in page pixels.
  double dpiX = 600;
  double dpiY = 600;
  QRect printable;  // in page pixels
  QSizeF pagePixels;
  // Where the job goes (the output file, or the printer's location) and the
  // printer's unprintable margins in millimetres, for the information box.
  QString port;
  QMarginsF unprintableMm;

  // Whole-page forms (print types 2 to 4): the work table's rows, cut into
  // blocks of the form's rows per block, several blocks a sheet.
  struct Block {
    int first = 0;  // index into formRows
    int count = 0;
    int sub = 1;  // number of the block within its group, and the group's count
    int subs = 1;
  };
  QString formDb;
  QString formTable;
  int formSpacing01mm = 0;  // between blocks on one sheet, 0.01 mm
  bool formSeparators = false;
  std::vector<ReportTemplate::Row> formRows;
  std::vector<Block> blocks;
  // Only these sheets (numbers within the group) of the group whose group
  // value is sheetGroup, when sheetsOnly is set.
  bool sheetsOnly = false;
  QString sheetGroup;
  std::vector<int> sheets;
  int blockH = 0;
  int blockGap = 0;
  int blocksPerSheet = 1;

  // Wage bars (print type 5): the title, the spacing (0.1 mm) and the column
  // groups, one line pair of every bar each.
  QString wageBarTitle;
  int wageBarDist01mm = 50;
  std::vector<std::vector<int>> wageGroups;
  int wageTitleH = 0;
  int wageGap = 0;

  // Derived by Layout().
  std::vector<int> colWidths;  // pixels
  std::vector<int> colAligns;
  std::vector<int> rowHeights;  // pixels, every grid row
  std::unique_ptr<ReportTemplate> title;
  std::unique_ptr<ReportTemplate> tail;
  int titleH = 0;
  int tailH = 0;
  int headerH = 0;
  QFont headerFont;
  QFont bodyFont;
  LayoutResult layout;
  int currentPage = 0;

  // Whether a heading caption takes a smaller font, found by measuring it
  // on the first page that shows it: every page repeats the same captions
  // in the same boxes. Keyed by the caption, its box's size, the font and the
  // device's resolution (a preview and the print share the job).
  struct CaptionFit {
    bool smaller = false;  // one line in `small`, else wrapped as need be
    QFont small;
  };
  QHash<QString, CaptionFit> captionFits;

  // Reads the columns and rows, measures the sections and paginates;
  // answers a result code.
  int Layout();
  int LayoutForms();
  int LayoutWageBars();
  int PageCount() const { return layout.PageCount(); }
  int PixelsX(double mm) const { return static_cast<int>(mm * dpiX / 25.4 + 0.5); }
  int PixelsY(double mm) const { return static_cast<int>(mm * dpiY / 25.4 + 0.5); }
  // The height (pixels) a line of `font` takes in a row (its em) or a
  // heading band (`wholeLine`: the line's height), clear of the lines.
  int LineRoom(const QFont& font, bool wholeLine) const;
  // The bands the heading is cut into, each a line of captions high.
  int HeadingBands() const;
  // Twips to whole millimetres, then to pixels.
  int TwipsToPixelsX(int twips) const;
  int TwipsToPixelsY(int twips) const;
};
