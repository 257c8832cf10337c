// Balance table columns by book format; see YebLayout.h.
#include "books/YebLayout.h"

#include <QStringList>

#include "bookframe/PubMod1Prn.h"

namespace YebLayout {

namespace {

// Turns a book format and optional saved widths into a complete column layout. YeHeaderInit fills
// captions and alignments, picks the widths, applies the cumulative button and then zeroes what
// the format hides; a width of 0 is the one mark of a hidden column, and Visible and
// VisibleColumns read nothing else. Default widths are read from the zwconst globals at each call,
// so a finished layout keeps the values in force when it was built.
const QString kAmountFmt = QStringLiteral("金额式");
const QString kQtyFmt = QStringLiteral("数量金额式");
const QString kFgnFmt = QStringLiteral("外币金额式");
const QString kQtyFgnFmt = QStringLiteral("数量外币式");

bool IsQty(int c) { return c == 4 || c == 9 || c == 12 || c == 15 || c == 18 || c == 22; }
bool IsFgn(int c) { return c == 5 || c == 10 || c == 13 || c == 16 || c == 19 || c == 23; }

// A text that is none of the four formats hides no column here, while FormatIndex files it under 0
// together with 金额式.
QList<int> HiddenBy(const QString& format) {
  if (format == kAmountFmt) return {3, 4, 5, 6, 9, 10, 12, 13, 15, 16, 18, 19, 21, 22, 23, 24};
  if (format == kQtyFmt) return {5, 7, 8, 10, 13, 16, 19, 23, 25, 26};
  if (format == kFgnFmt) return {4, 7, 8, 9, 12, 15, 18, 22, 25, 26};
  if (format == kQtyFgnFmt) return {7, 8, 25, 26};
  return {};
}

QString StandardCaption(int c) {
  switch (c) {
    case 1: return QStringLiteral("科目编码");
    case 2: return QStringLiteral("科目名称");
    case 3:
    case 21: return QStringLiteral("方向");
    case 7:
    case 25: return QStringLiteral("借方");
    case 8:
    case 26: return QStringLiteral("贷方");
    default: break;
  }
  if (c == 0) return {};
  if (IsQty(c)) return QStringLiteral("数量");
  if (IsFgn(c)) return QStringLiteral("外币");
  return QStringLiteral("金额");
}

QList<Group> StandardGroups() {
  return {{0, 0, {}},
          {1, 1, {}},
          {2, 2, {}},
          {3, 3, {}},
          {4, 8, QStringLiteral("期初余额")},
          {9, 11, QStringLiteral("本期借方发生")},
          {12, 14, QStringLiteral("本期贷方发生")},
          {15, 17, QStringLiteral("累计借方发生")},
          {18, 20, QStringLiteral("累计贷方发生")},
          {21, 21, QStringLiteral("方向")},
          {22, 26, QStringLiteral("期末余额")}};
}

}  // namespace

QList<int> Layout::VisibleColumns() const {
  QList<int> out;
  for (int c = 0; c < YebCol::kCount; ++c)
    if (Visible(c)) out << c;
  return out;
}

int DefaultWidth(int col) {
  switch (col) {
    case 0: return 0;
    case 1: return 1500;
    case 2: return 2200;
    case 3:
    case 21: return 300;
    default: break;
  }
  // The program sets the print widths at start-up; before that (a tool, a
  // test) the widths of the default options stand in.
  if (IsQty(col)) return zwconst::gQuanWidth > 0 ? zwconst::gQuanWidth : 1080;
  if (IsFgn(col)) return zwconst::gFgnCurWidth > 0 ? zwconst::gFgnCurWidth : 1260;
  return zwconst::gMnyWidth > 0 ? zwconst::gMnyWidth : 1260;
}

int FormatIndex(const QString& format) {
  const QString f = format.trimmed();
  if (f == kQtyFmt) return 1;
  if (f == kFgnFmt) return 2;
  if (f == kQtyFgnFmt) return 3;
  return 0;
}

QString PrintFormat(const QString& prefix, const QString& format) {
  // The suffixes must stay in the order of FormatIndex: "GLYeb" with 外币金额式 has index 2 and gives
  // "GLYebWb".
  static const char* const kSuffix[] = {"Je", "Sl", "Wb", "SlWb"};
  return prefix + QLatin1String(kSuffix[FormatIndex(format)]);
}

Layout YeHeaderInit(const Options& options) {
  const QString format = options.format.trimmed();
  Layout out;
  for (int c = 0; c < YebCol::kCount; ++c) {
    Column& col = out.columns[static_cast<size_t>(c)];
    col.caption = StandardCaption(c);
    col.alignment = c <= 2 ? 1 : ((c == 3 || c == 21) ? 4 : 7);
  }
  out.groups = StandardGroups();

  // A saved list is used whole or not at all; the size test also keeps at(c) in range below.
  const bool useSaved = options.saved && options.saved->size() >= YebCol::kCount;
  bool button = options.cumulativeButton.value_or(true);
  for (int c = 0; c < YebCol::kCount; ++c)
    out.columns[static_cast<size_t>(c)].width = useSaved ? options.saved->at(c) : DefaultWidth(c);
  // The saved widths overrule the state passed in: one width above 0 among columns 15 to 20 is
  // enough to press the button. This has to be settled before the widths are adjusted below.
  if (useSaved && options.syncToggle && options.cumulativeButton) {
    button = false;
    for (int c = 15; c <= 20; ++c)
      if (options.saved->at(c) > 0) button = true;
  }
  if (options.cumulativeButton) {
    for (int c = 15; c <= 20; ++c) {
      // A released button clears the width; a pressed one fills in only widths of 0. With 1260
      // saved for column 17 alone, the other five get their defaults and column 17 keeps 1260.
      int& w = out.columns[static_cast<size_t>(c)].width;
      if (!button) w = 0;
      else if (w == 0) w = DefaultWidth(c);
    }
  }
  out.cumulative = button;
  out.columns[0].width = 0;  // the row kind never shows
  // Must follow the button step, which may just have given columns 15, 16, 18 and 19 a width that
  // 金额式 has to take away again.
  for (int c : HiddenBy(format)) out.columns[static_cast<size_t>(c)].width = 0;
  out.textRowsShown = !(format == kAmountFmt || format == kQtyFmt);

  if (format == kAmountFmt) {
    // In this format each side keeps a single amount column, so debit and credit share one group
    // title and the words 借方 and 贷方 move down into the captions of 11, 14, 17 and 20.
    out.groups = {{0, 0, {}},
                  {1, 1, {}},
                  {2, 2, {}},
                  {3, 3, {}},
                  {4, 8, QStringLiteral("期初余额")},
                  {9, 14, QStringLiteral("本期发生")},
                  {15, 20, QStringLiteral("累计发生")},
                  {21, 21, QStringLiteral("方向")},
                  {22, 26, QStringLiteral("期末余额")}};
    for (int c : {11, 17}) out.columns[static_cast<size_t>(c)].caption = QStringLiteral("借方");
    for (int c : {14, 20}) out.columns[static_cast<size_t>(c)].caption = QStringLiteral("贷方");
  }
  return out;
}

}  // namespace YebLayout
