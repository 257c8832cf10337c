// The project general ledgers' grid layout; see XmZzLayout.h.
#include "project/XmZzLayout.h"

#include "books/BookRow.h"
#include "outside/LedgerEnv.h"

namespace XmZz {
namespace {

// Builds the column description of a project ledger grid and answers later questions about it.
// InitXmZzGrid works out default widths, lays saved widths over them, writes the headings, then
// lets the book format and the key layout hide or restore columns before the widths go into the
// result. The column map is column 0, four key columns, r list columns, twenty figures from r + 5
// and two empty columns, r + 27 in all. MeasureOf tells the kind of a figure from its place in
// that map, so that headings, widths, ColumnAllowed and FieldTypes agree. No state is kept between
// calls.
enum class Measure { Text, Quantity, Foreign, Amount };

// The measure of figure column `f` counted from the opening direction (0).
Measure MeasureOf(int f) {
  // Figures 0 and 16 are the directions; numbers outside 0 to 19 count as text too, which covers
  // the two trailing columns. The rest run in threes of quantity, foreign and amount, and past 16
  // the second direction takes one more place out. So f = 12 gives offset 11 and 11 % 3 = 2, an
  // amount; f = 17 gives offset 15, a quantity.
  if (f <= 0 || f == 16 || f > 19) return Measure::Text;
  const int offset = f > 16 ? f - 2 : f - 1;
  return offset % 3 == 0 ? Measure::Quantity : (offset % 3 == 1 ? Measure::Foreign : Measure::Amount);
}

// 数量外币式 passes both this test and ShowsForeign, so it shows both measures; 金额式 passes neither.
bool ShowsQuantity(const QString& format) {
  const QString f = format.trimmed();
  return f == QStringLiteral("数量金额式") || f == QStringLiteral("数量外币式");
}
bool ShowsForeign(const QString& format) {
  const QString f = format.trimmed();
  return f == QStringLiteral("外币金额式") || f == QStringLiteral("数量外币式");
}
// Gates the hiding of figure columns in InitXmZzGrid: with another text the figures keep their
// saved or default widths.
bool KnownFormat(const QString& format) {
  const QString f = format.trimmed();
  return f == QStringLiteral("金额式") || ShowsQuantity(f) || ShowsForeign(f);
}

struct KeyColumns {
  const char* captions[4];
  bool shown[4];
  int frozen;
};

// A null caption leaves the heading to InitXmZzGrid, which puts the class title or its general
// heading there. `frozen` counts column 0 as well, so 5 reaches column 4 and 3 ends with column 2;
// it has to cover the last key column shown.
KeyColumns KeysOf(Layout l) {
  switch (l) {
    case Layout::ProjectsOfAccount:
    case Layout::ProjectsOfCategory:
      return {{nullptr, nullptr, "编码", nullptr}, {false, false, true, true}, 5};
    case Layout::AccountsOfProject:
      return {{"科目编码", "科目名称", "科目名称(E)", nullptr}, {true, true, false, false}, 3};
    case Layout::DeptByDept:
      return {{nullptr, "部门名称", nullptr, "项目名称"}, {false, true, false, true}, 5};
    case Layout::ProjectsOfClass:
      return {{"项目编码", nullptr, nullptr, nullptr}, {true, true, false, false}, 3};
    case Layout::DeptByProject:
      return {{nullptr, "项目名称", nullptr, "部门名称"}, {false, true, false, true}, 5};
    case Layout::Categories:
      return {{"分类编码", "分类名称", nullptr, nullptr}, {true, true, false, false}, 3};
  }
  return {};
}

// A length of 10 gives 1050 twips; lengths below 2 fall back to the measured width of the caption.
int ListWidth(const ListField& f) {
  return f.length >= 2 ? 105 * f.length : 105 * LedgerEnv::TextWidth(f.caption);
}

}  // namespace

int FormatIndex(const QString& format) { return static_cast<int>(books::BookFormatOf(format.trimmed())); }

GridLayout InitXmZzGrid(const LayoutOptions& o) {
  GridLayout g;
  // These two kinds ignore `o.list` even when it is filled, so r is 0 and the figures start at
  // column 5.
  const bool noList = o.layout == Layout::AccountsOfProject || o.layout == Layout::Categories;
  const int r = noList ? 0 : static_cast<int>(o.list.size());
  g.listCount = r;
  const int n = r + 27;
  g.columns.resize(static_cast<size_t>(n));
  auto col = [&](int i) -> Column& { return g.columns[static_cast<size_t>(i)]; };
  const int qw = o.quanWidth > 0 ? o.quanWidth : 1080;
  const int fw = o.fgnWidth > 0 ? o.fgnWidth : 1260;
  const int mw = o.mnyWidth > 0 ? o.mnyWidth : 1260;
  const QString title = o.classTitle.isEmpty() ? QStringLiteral("项目") : o.classTitle;

  // Defaults of the column map.
  std::vector<int> defaults(static_cast<size_t>(n), 0);
  defaults[1] = 1100;
  defaults[2] = 2200;
  defaults[3] = o.layout == Layout::ProjectsOfClass ? 2200 : 1100;
  defaults[4] = 2200;
  for (int j = 0; j < r; ++j) defaults[static_cast<size_t>(5 + j)] = o.showList ? ListWidth(o.list[j]) : 0;
  for (int f = 0; f < 20; ++f) {
    const Measure m = MeasureOf(f);
    defaults[static_cast<size_t>(r + 5 + f)] =
        m == Measure::Quantity ? qw : (m == Measure::Foreign ? fw : (m == Measure::Amount ? mw : 300));
  }

  std::vector<int> w = defaults;
  // A saved list of another size cannot be matched to the column map, so it is ignored as a whole.
  const bool useSaved = o.saved && o.saved->size() == 27;
  if (useSaved) {
    const QList<qint16>& s = *o.saved;
    for (int i = 1; i <= 4; ++i) w[static_cast<size_t>(i)] = s[i];
    for (int i = r + 5; i < r + 25; ++i) {
      // Saved widths have no list columns, so the index moves back by r: with r = 2, grid column 7
      // reads entry 5.
      const int saved = s[i - r];
      // A saved 0 keeps an ordinary figure hidden. The six year columns take their default
      // instead, because a layout without 累计 sets them to 0 and those zeros must not keep them
      // hidden once 累计 is on.
      const bool yearColumn = i >= r + 15 && i <= r + 20;
      w[static_cast<size_t>(i)] = yearColumn && saved == 0 ? defaults[static_cast<size_t>(i)] : saved;
    }
    w[0] = 0;
  }
  w[static_cast<size_t>(r + 25)] = 0;
  w[static_cast<size_t>(r + 26)] = 0;

  // Headings.
  col(1) = {QStringLiteral("部门编码"), QString(), 0, 0};
  col(2) = {QStringLiteral("部门名称"), QString(), 0, 0};
  col(3) = {QStringLiteral("编码"), QString(), 0, 0};
  col(4) = {title, QString(), 0, 0};
  for (int j = 0; j < r; ++j) {
    const ListField& f = o.list[static_cast<size_t>(j)];
    // Numbers and logical values go right, types 4 and 5 are centred, the rest stay left.
    const int a = f.type == 1 || f.type == 2 ? 1 : (f.type == 4 || f.type == 5 ? 2 : 0);
    col(5 + j) = {f.caption, f.caption, 0, a};
  }
  static const char* const kGroups[] = {"期初余额",     "本期借方发生", "本期贷方发生",
                                        "累计借方发生", "累计贷方发生", "期末余额"};
  for (int f = 0; f < 20; ++f) {
    Column& c = col(r + 5 + f);
    c.alignment = 1;
    if (f == 0 || f == 16) {
      c.top = c.bottom = QStringLiteral("方向");
      c.alignment = 2;
      continue;
    }
    // Closing figures skip both directions: f = 18 gives offset 16 and group 5, 期末余额, while f = 8
    // gives offset 7 and group 7 / 3 = 2, 本期贷方发生.
    const int offset = f > 16 ? f - 2 : f - 1;
    const int group = f > 16 ? 5 : offset / 3;
    c.top = QString::fromUtf8(kGroups[group]);
    const Measure m = MeasureOf(f);
    c.bottom = m == Measure::Quantity
                   ? QStringLiteral("数量")
                   : (m == Measure::Foreign ? QStringLiteral("外币") : QStringLiteral("金额"));
  }

  // The format's columns and the year's.
  const QString fmt = o.format.trimmed();
  const int y0 = r + 15;  // the year's debit quantity
  auto yearShown = [&](int i) { return w[static_cast<size_t>(i)] != 0; };
  if (KnownFormat(fmt)) {
    for (int f = 1; f < 20; ++f) {
      const int i = r + 5 + f;
      const Measure m = MeasureOf(f);
      // The format outranks the saved width, so a measure it lacks is hidden even if a width was
      // stored for it.
      if ((m == Measure::Quantity && !ShowsQuantity(fmt)) || (m == Measure::Foreign && !ShowsForeign(fmt)))
        w[static_cast<size_t>(i)] = 0;
    }
    bool any = false;
    for (int i = y0; i <= y0 + 5; ++i) any = any || yearShown(i);
    for (int i = y0; i <= y0 + 5; ++i) {
      const Measure m = MeasureOf(i - r - 5);
      const bool kept = m == Measure::Amount || (m == Measure::Quantity && ShowsQuantity(fmt)) ||
                        (m == Measure::Foreign && ShowsForeign(fmt));
      // Without 累计 the six year columns go to 0, whatever was saved or restored above.
      if (!o.cumulative)
        w[static_cast<size_t>(i)] = 0;
      else if (!any && kept)
        w[static_cast<size_t>(i)] = defaults[static_cast<size_t>(i)];
    }
    // Each group has a single visible column in this format, so the group's name fills both
    // heading rows and reads as one caption.
    if (fmt == QStringLiteral("金额式"))
      for (int f = 1; f < 20; ++f)
        if (MeasureOf(f) == Measure::Amount) col(r + 5 + f).bottom = col(r + 5 + f).top;
  }
  // The list columns follow 列示 whatever was saved.
  for (int j = 0; j < r; ++j) w[static_cast<size_t>(5 + j)] = o.showList ? ListWidth(o.list[j]) : 0;

  // The key columns of the layout.
  const KeyColumns keys = KeysOf(o.layout);
  for (int i = 1; i <= 4; ++i) {
    if (keys.captions[i - 1])
      col(i).top = col(i).bottom = QString::fromUtf8(keys.captions[i - 1]);
    else if (i == 2 && o.layout == Layout::ProjectsOfClass)
      col(i).top = col(i).bottom = title;
    else if (i == 4 && (o.layout == Layout::ProjectsOfAccount || o.layout == Layout::ProjectsOfCategory))
      col(i).top = col(i).bottom = title;
    else
      col(i).bottom = col(i).top;
    // The layout kind has the last word on key columns: one it does not show gets 0 despite a
    // saved width, and one it shows never stays at 0, or its rows would lose their code or name.
    if (!keys.shown[i - 1])
      w[static_cast<size_t>(i)] = 0;
    else if (w[static_cast<size_t>(i)] == 0)
      w[static_cast<size_t>(i)] = defaults[static_cast<size_t>(i)];
  }
  // The English account names stay behind 转换.
  if (o.layout == Layout::AccountsOfProject && !useSaved) w[3] = 0;
  g.frozen = keys.frozen;
  for (int i = 0; i < n; ++i) g.columns[static_cast<size_t>(i)].width = w[static_cast<size_t>(i)];
  return g;
}

// The inverse of the index shift in InitXmZzGrid. With listCount = 2, columns 5 and 6 are dropped
// and 29 widths become the 27 that `saved` must hold.
QList<qint16> SavedWidths(const QList<qint16>& widths, int listCount) {
  QList<qint16> out;
  for (int i = 0; i < widths.size(); ++i)
    if (i < 5 || i >= listCount + 5) out << widths[i];
  return out;
}

// Key columns are judged by their width in `layout`, which must therefore come from InitXmZzGrid
// and hold listCount + 27 columns. Figures are judged by format and 累计 alone, so a figure may be
// allowed while its width is 0.
bool ColumnAllowed(const GridLayout& layout, const QString& format, bool cumulative, bool showList, int col) {
  const int r = layout.listCount;
  if (col < 0 || col >= r + 27) return false;
  if (col == 0 || col >= r + 25) return false;
  if (col <= 4) return layout.columns[static_cast<size_t>(col)].width > 0;
  if (col < r + 5) return showList;
  const int f = col - r - 5;
  // Figures 10 to 15 are the two year groups, three measures each.
  if (f >= 10 && f <= 15 && !cumulative) return false;
  const Measure m = MeasureOf(f);
  if (m == Measure::Quantity) return ShowsQuantity(format);
  if (m == Measure::Foreign) return ShowsForeign(format);
  return true;
}

// List columns are exported as text whatever their own type, since their cells are already
// formatted strings. Foreign amounts share type 5 with money.
QList<int> FieldTypes(int listCount) {
  QList<int> out;
  for (int c = 0; c < listCount + 27; ++c) {
    const int f = c - listCount - 5;
    const Measure m = c < listCount + 5 ? Measure::Text : MeasureOf(f);
    out << (m == Measure::Quantity ? 7 : (m == Measure::Text ? 10 : 5));
  }
  return out;
}

}  // namespace XmZz
