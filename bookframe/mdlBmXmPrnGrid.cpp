// Print grid layouts of the three-column batch prints; see mdlBmXmPrnGrid.h.
#include "bookframe/mdlBmXmPrnGrid.h"

#include <algorithm>

namespace mdlBmXm {
namespace {

enum class W { Fixed, Digest, Money, Quantity, Foreign, Price, Rate };

struct ColDef {
  const char* caption;
  W kind;
  int twips;
  Align align;
};

struct Span {
  int first, last;
};

// One ledger's print grid: its columns and where its parts lie.
struct Shape {
  QList<ColDef> cols;
  Span date, debit, credit, balance;
  int direction;
  int digest;
  QList<int> bookHidden;  // the book's own hidden columns (by function id)
  QList<int> amountHidden, quantityHidden, foreignHidden;
  int unitPrice;          // the 单价 column that moves on fixed paper families
  QList<int> movedPrice;  // the columns that take the unit price there
  int movedDirection;     // the balance rate column that takes the direction
  int tdBase;             // the first of the three pre-printed layouts
  bool individual = false;
  QString funcId;  // the book whose own columns bookHidden are; empty: always
};

constexpr ColDef C(const char* caption, W kind, int twips, Align align) {
  return {caption, kind, twips, align};
}

const ColDef kDebitCredit[] = {C("数量", W::Quantity, 0, Align::Right),
                               C("外币", W::Foreign, 0, Align::Right), C("金额", W::Money, 0, Align::Right)};
const ColDef kBalance[] = {C("数量", W::Quantity, 0, Align::Right), C("单价", W::Price, 0, Align::Right),
                           C("外币", W::Foreign, 0, Align::Right), C("汇率", W::Rate, 0, Align::Right),
                           C("金额", W::Money, 0, Align::Right)};

QList<int> Range(int a, int b) {
  QList<int> out;
  for (int i = a; i <= b; ++i) out << i;
  return out;
}

// The tail behind the book's own columns and digests, and where its parts
// lie: 单价 汇率, 借方 and 贷方 (数量 外币 金额), 方向, 余额 (数量 单价 外币 汇率
// 金额). 金额式 hides the tail's quantity, foreign, price and rate columns,
// 数量金额式 its foreign and rate ones, 外币金额式 its quantity and price ones.
void Tail(Shape& s) {
  const int t = static_cast<int>(s.cols.size());
  s.cols << C("单价", W::Price, 0, Align::Right) << C("汇率", W::Rate, 0, Align::Right);
  for (int side = 0; side < 2; ++side)
    for (const ColDef& c : kDebitCredit) s.cols << c;
  s.cols << C("方向", W::Fixed, 300, Align::Centre);
  for (const ColDef& c : kBalance) s.cols << c;
  for (int c = 0; c < s.cols.size(); ++c)
    if (s.cols[c].kind == W::Digest) {
      s.digest = c;
      break;
    }
  s.debit = {t + 2, t + 4};
  s.credit = {t + 5, t + 7};
  s.direction = t + 8;
  s.balance = {t + 9, t + 13};
  for (int c = t; c < s.cols.size(); ++c) {
    const W kind = s.cols[c].kind;
    if (kind == W::Quantity || kind == W::Foreign || kind == W::Price || kind == W::Rate) s.amountHidden << c;
    if (kind == W::Foreign || kind == W::Rate) s.quantityHidden << c;
    if (kind == W::Quantity || kind == W::Price) s.foreignHidden << c;
  }
  s.unitPrice = t;
  // The foreign columns of both sides and the balance rate column.
  s.movedPrice = {t + 3, t + 6};
  s.movedDirection = t + 12;
}

Shape Department() {
  Shape s;
  s.cols << C("", W::Fixed, 0, Align::Left) << C("月", W::Fixed, 340, Align::Left)
         << C("日", W::Fixed, 340, Align::Left) << C("凭证号数", W::Fixed, 850, Align::Left);
  for (const char* c : {"科目编号", "科目名称", "科目名称", "部门编号", "部门名称"})
    s.cols << C(c, W::Fixed, 1100, Align::Left);
  s.cols << C("摘要", W::Digest, 0, Align::Left);
  Tail(s);
  s.date = {1, 2};
  s.bookHidden = QList<int>{0} + Range(4, 8);
  s.tdBase = 21;
  s.funcId = QStringLiteral("GL110301");
  return s;
}

Shape Project() {
  Shape s;
  s.cols << C("", W::Fixed, 0, Align::Left) << C("月", W::Fixed, 340, Align::Left)
         << C("日", W::Fixed, 340, Align::Left) << C("凭证号数", W::Fixed, 850, Align::Left);
  const std::pair<const char*, int> ids[] = {{"科目编码", 1100}, {"科目名称", 2200}, {"科目名称", 2200},
                                             {"部门编码", 1100}, {"部门名称", 2200}, {"项目编码", 1100},
                                             {"项目名称", 2200}};
  for (const auto& [c, w] : ids) s.cols << C(c, W::Fixed, w, Align::Left);
  s.cols << C("摘要", W::Digest, 0, Align::Left) << C("摘要", W::Digest, 0, Align::Left);
  Tail(s);
  s.date = {1, 2};
  s.bookHidden = Range(4, 10) + QList<int>{12};
  // 金额式 hides the second digest column whatever the book.
  s.amountHidden.prepend(12);
  s.tdBase = 24;
  s.funcId = QStringLiteral("GL120403");
  return s;
}

Shape Individual() {
  Shape s;
  s.individual = true;
  s.cols << C("月", W::Fixed, 0, Align::Left) << C("月", W::Fixed, 340, Align::Left)
         << C("日期", W::Fixed, 1120, Align::Left) << C("凭证号数", W::Fixed, 850, Align::Left);
  for (const char* c : {"科目编码", "科目名称", "科目名称", "部门编码", "部门名称", "个人编码", "个人名称"})
    s.cols << C(c, W::Fixed, 0, Align::Left);
  s.cols << C("摘要", W::Digest, 0, Align::Left);
  Tail(s);
  s.date = {0, 0};
  s.bookHidden = QList<int>{0} + Range(4, 10);
  s.tdBase = 27;
  return s;
}

int WidthOf(const ColDef& c, const PrnGridInput& in) {
  switch (c.kind) {
    case W::Fixed:
      return c.twips;
    case W::Digest:
      return in.digest;
    case W::Money:
      return in.money;
    case W::Quantity:
      return in.quantity;
    case W::Foreign:
      return in.foreign;
    case W::Price:
      return in.price;
    case W::Rate:
      return in.rate;
  }
  return 0;
}

PrnGridLayout Build(const Shape& s, const PrnGridInput& in, bool projectHeight) {
  const QString amount = QStringLiteral("金额式"), quantity = QStringLiteral("数量金额式"),
                foreign = QStringLiteral("外币金额式");
  PrnGridLayout out;
  out.prePrinted = in.proofFitPrt && in.style != QStringLiteral("数量外币式");
  const bool family0 = out.prePrinted && in.tdFormat == 0;
  const bool fixedFamily = out.prePrinted && in.tdFormat != 0;
  // Header height: 1000 twips on the account set's own paper, else the
  // book fonts' height (the department header a fixed 500).
  const int plainHeight = projectHeight ? in.headHeight : 500;
  out.headerHeight = family0 ? 1000 : plainHeight;
  const int px = std::max(1, in.twipsPerPixel);
  for (const ColDef& c : s.cols) {
    const int w = WidthOf(c, in);
    out.cols << PrnColumn{QString::fromUtf8(c.caption), static_cast<int>((w + px / 2) / px) * px, c.align,
                          false};
  }
  auto hide = [&](int col) { out.cols[col].width = 0; };
  if (s.individual) {
    // One date column of 1120 twips on plain paper, month and day columns
    // of 340 on pre-printed paper.
    if (out.prePrinted) out.cols[2].width = ((340 + px / 2) / px) * px;
    if (!out.prePrinted) hide(1);
  }
  for (int col : s.bookHidden) {
    if (!s.funcId.isEmpty() && in.funcId != s.funcId) continue;
    hide(col);
    out.cols[col].locked = true;
  }
  for (int col : Range(0, 3) + QList<int>{s.direction}) out.cols[col].locked = true;
  const QString yearText = QString::number(in.year) + QStringLiteral("年");
  const bool amountStyle = in.style == amount;
  if (!amountStyle || s.individual) {
    if (!s.individual) out.groups << PrnGroup{s.date.first, s.date.last, yearText};
    auto side = [&](Span span, const char* text) {
      const int first = amountStyle ? span.last : span.first;
      out.groups << PrnGroup{first, span.last, QString::fromUtf8(text)};
    };
    side(s.debit, "借方");
    side(s.credit, "贷方");
    side(s.balance, "余额");
  } else {
    out.groups << PrnGroup{s.date.first, s.date.last, yearText};
  }
  const QList<int>* hidden = amountStyle            ? &s.amountHidden
                             : in.style == quantity ? &s.quantityHidden
                             : in.style == foreign  ? &s.foreignHidden
                                                    : nullptr;
  if (hidden)
    for (int col : *hidden) hide(col);
  if (amountStyle) {
    out.cols[s.debit.last].caption = QStringLiteral("借方");
    out.cols[s.credit.last].caption = QStringLiteral("贷方");
    out.cols[s.balance.last].caption = QStringLiteral("余额");
  }
  if (fixedFamily && in.style == quantity) {
    // The paper families print the unit price in the foreign-currency
    // columns of both sides and the direction in the balance rate column.
    hide(s.unitPrice);
    hide(s.direction);
    for (int col : s.movedPrice) {
      out.cols[col].caption = QStringLiteral("单价");
      out.cols[col].width = in.price;
    }
    out.cols[s.movedDirection] = PrnColumn{QStringLiteral("方向"), 300, Align::Centre, false};
  } else if (fixedFamily && in.style == foreign) {
    hide(s.movedDirection);
  }
  if (family0) {
    // The account set's own paper prints only the "@"-marked captions; the
    // individual's year stands over its month and day columns too, which
    // print there, where the department's and project's stands.
    const QString marker = QStringLiteral("@") + QString::number(in.year);
    if (s.individual)
      out.groups.prepend(PrnGroup{1, 2, marker});
    else
      out.groups.first().text = marker;
    out.cols[s.digest].caption = QStringLiteral("@摘要");
  }
  if (out.prePrinted) {
    const int offset = amountStyle ? 0 : in.style == foreign ? 1 : 2;
    out.tdLayout = s.tdBase + offset;
  }
  return out;
}

}  // namespace

QList<int> PrnGridLayout::HiddenColumns() const {
  QList<int> out;
  for (int i = 0; i < cols.size(); ++i)
    if (cols[i].width == 0) out << i;
  return out;
}

PrnGridLayout InitBmPrnGrid(const PrnGridInput& in) { return Build(Department(), in, false); }
PrnGridLayout InitXmPrnGrid(const PrnGridInput& in) { return Build(Project(), in, true); }
PrnGridLayout InitGrPrnGrid(const PrnGridInput& in) { return Build(Individual(), in, true); }

void PrnGridHeader::GroupRange(int g, int& first, int& last) const {
  if (g < 0 || g >= layout_.groups.size()) {
    first = last = -1;
    return;
  }
  first = layout_.groups[g].first;
  last = layout_.groups[g].last;
}

}  // namespace mdlBmXm
