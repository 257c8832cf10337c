// The columns of the hidden print grid and its two-row header in the
// three-column detail-ledger batch prints of departments (24 columns),
// projects (27) and individuals (26), for a book format, on plain or
// pre-printed paper. A pure layout: the batch windows apply it to their
// grid and header, and the print step applies the pre-printed widths.
#pragma once

#include <QFont>
#include <QList>
#include <QString>

#include "printctl/IPrintHeader.h"

namespace mdlBmXm {

enum class Align { Left, Right, Centre };

struct PrnColumn {
  QString caption;  // the header's bottom caption
  int width = 0;    // twips, rounded to whole screen pixels; 0 hides the column
  Align align = Align::Left;
  bool locked = false;  // not to be dragged in the header
};

// A top cell of the header over the columns first to last.
struct PrnGroup {
  int first = 0;
  int last = 0;
  QString text;
};

struct PrnGridLayout {
  QList<PrnColumn> cols;
  QList<PrnGroup> groups;
  int headerHeight = 500;  // twips
  int frozenCols = 4;
  bool prePrinted = false;
  // The GL_mybooktype layout whose field widths the print applies (21 to
  // 29), 0 outside pre-printed printing.
  int tdLayout = 0;
  QList<int> HiddenColumns() const;
};

// What the layouts read of the account set and the program.
struct PrnGridInput {
  QString style;             // "金额式", "数量金额式", "外币金额式", "数量外币式"
  QString funcId;            // "GL110301" department, "GL120403" project: the book's own hidden columns
  bool proofFitPrt = false;  // books printed on pre-printed forms
  int tdFormat = 0;          // the paper family, 0 to 7
  int year = 0;              // the login year
  int headHeight = 300;      // FontInfo.HeadHeight, twips
  // Print widths in twips (zwconst).
  int digest = 0, money = 0, quantity = 0, foreign = 0, price = 0, rate = 0;
  // Twips of one screen pixel.
  int twipsPerPixel = 15;
};

PrnGridLayout InitBmPrnGrid(const PrnGridInput& in);
PrnGridLayout InitXmPrnGrid(const PrnGridInput& in);
PrnGridLayout InitGrPrnGrid(const PrnGridInput& in);

// The header control of a layout as the print control reads it.
class PrnGridHeader : public IPrintHeader {
 public:
  PrnGridHeader(const PrnGridLayout& layout, QFont font) : layout_(layout), font_(std::move(font)) {}
  int ColCount() const override { return static_cast<int>(layout_.cols.size()); }
  int GroupCount() const override { return static_cast<int>(layout_.groups.size()); }
  void GroupRange(int g, int& first, int& last) const override;
  QString ColText(int col) const override { return layout_.cols.value(col).caption; }
  QString GroupText(int g) const override { return layout_.groups.value(g).text; }
  QFont Font() const override { return font_; }
  int HeightPixels() const override { return layout_.headerHeight / 15; }

 private:
  const PrnGridLayout& layout_;
  QFont font_;
};

}  // namespace mdlBmXm
