// The comprehensive grid layout; see ZhLayout.h.
#include "multicol/ZhLayout.h"

namespace basSynDL {

using basDLZ::DlAlign;
using basDLZ::DlJoin;

namespace {

// Lays a definition out in two passes over its groups. The first counts the sub-columns of each
// side and from that fixes the number of grid columns; the second moves a running index through
// the blocks, filling heads, joins and cells and writing the positions back into the definition's
// records. Both passes must agree on the size of each block, because columns are reached by plain
// index without a bounds check. Hidden columns keep their place, so positions do not depend on
// what is shown, and they are listed last, once the widths are final.
constexpr int kNumber = 7, kText = 10, kDate = 8, kInteger = 3;

struct Builder {
  ZhLayout& out;
  ZhGridColumn& At(int c) { return out.columns[c]; }
  void Join(int r1, int c1, int r2, int c2) { out.joins.push_back(DlJoin{r1, c1, r2, c2}); }
  void Set(int c, ZhCellKind kind, int record, int width, DlAlign align, int type, int size,
           const QString& name) {
    ZhGridColumn& g = At(c);
    g.kind = kind;
    g.record = record;
    g.width = width;
    g.align = align;
    g.outType = type;
    // A hidden number column also drops out of the data output. Other types keep the size passed
    // in, so a caller hiding a text column has to pass 0 itself, as the user items do.
    g.outSize = width == 0 && type == kNumber ? 0 : size;
    g.outName = name;
  }
};

struct Counts {
  int debit = 0, credit = 0;
  bool quantity = false, foreign = false;
};

}  // namespace

ZhLayout InitSynGrid(SynDef& def, const std::array<QString, 10>& userDefNames, const basDLZ::DlWidths& w,
                     int loginYear) {
  std::vector<Counts> counts(def.gGroups.size());
  int count = ZhLayout::kFirstGroupCol;
  for (size_t gi = 0; gi < def.gGroups.size(); ++gi) {
    const SynGroup& g = def.gGroups[gi];
    Counts& k = counts[gi];
    for (const SynSubCol& s : def.gSubCols) {
      // Sub-columns belong to a group by its number, not by its place in the list; one whose
      // number matches no group gets no columns.
      if (s.iGroupNum != g.iGroupNum) continue;
      ++(s.bd_c ? k.debit : k.credit);
      k.quantity = k.quantity || basDLZ::OutputsQuantity(s.Output());
      k.foreign = k.foreign || basDLZ::OutputsForeign(s.Output());
    }
    // Two debit and one credit sub-columns with a balance take 3 * 3 + 2 + 6 = 17 columns. A group
    // with no sub-columns still takes one, which keeps width 0 and ends up hidden.
    count += 3 * (k.debit + k.credit) + (k.debit > 0 && k.credit > 0 ? 2 : 1) + (g.bYe ? 6 : 0);
  }
  count += int(def.gCalcCols.size());

  ZhLayout out;
  out.columns.resize(count);
  Builder b{out};
  const QString year = QString::number(loginYear) + QStringLiteral("年");
  b.At(0).heads = {year, QString(), QStringLiteral("月")};
  b.At(1).heads = {year, QString(), QStringLiteral("日")};
  b.Join(0, 0, 1, 1);
  b.Set(0, ZhCellKind::Month, -1, 340, DlAlign::Text, kText, 2, year + QStringLiteral(" 月"));
  b.Set(1, ZhCellKind::Day, -1, 340, DlAlign::Text, kText, 2, year + QStringLiteral(" 日"));
  const QString voucher = QStringLiteral("凭证号数"), digest = QStringLiteral("摘要");
  b.At(2).heads = {voucher, voucher, QString()};
  b.Join(0, 2, 2, 2);
  b.Set(2, ZhCellKind::Voucher, -1, 850, DlAlign::Text, kText, 10, voucher);
  b.At(3).heads = {digest, digest, QString()};
  b.Join(0, 3, 2, 3);
  b.Set(3, ZhCellKind::Digest, -1, w.brief, DlAlign::Text, kText, 60, digest);

  static const int kItemType[10] = {kText, kText,   kText, kDate, kInteger,
                                    kDate, kNumber, kText, kText, kText};
  static const int kItemSize[10] = {20, 20, 20, 10, 17, 10, 17, 4, 8, 60};
  for (int n = 0; n < 10; ++n) {
    const int c = 4 + n;
    b.At(c).heads = {userDefNames[n], userDefNames[n], QString()};
    b.Join(0, c, 2, c);
    // An item that is not shown still occupies its column, since price and rate sit at the fixed
    // indexes 14 and 15.
    const bool shown = def.gUserDefShown[n];
    b.Set(c, ZhCellKind::UserItem, n, shown ? 1000 : 0, DlAlign::Text, kItemType[n], shown ? kItemSize[n] : 0,
          userDefNames[n]);
  }
  const QString price = QStringLiteral("单价"), rate = QStringLiteral("汇率");
  b.At(14).heads = {price, price, QString()};
  b.At(15).heads = {rate, rate, QString()};
  b.Join(0, 14, 2, 14);
  b.Join(0, 15, 2, 15);
  b.Set(14, ZhCellKind::Price, -1, w.price, DlAlign::Number, kNumber, 17, price);
  b.Set(15, ZhCellKind::Rate, -1, w.exchange, DlAlign::Number, kNumber, 17, rate);

  bool anyQuantity = false, anyForeign = false;
  int s = ZhLayout::kFirstGroupCol;
  for (size_t gi = 0; gi < def.gGroups.size(); ++gi) {
    SynGroup& g = def.gGroups[gi];
    const Counts& k = counts[gi];
    const QString& name = g.cSubName;
    anyQuantity = anyQuantity || k.quantity;
    anyForeign = anyForeign || k.foreign;
    // 0 can stand for "no total" because column 0 is the month.
    g.iDebitTotalCol = k.debit > 0 ? s : 0;
    // The credit total follows the whole debit side: with s = 16 and two debit sub-columns it
    // lands on 16 + 6 + 1 = 23.
    g.iCreditTotalCol = k.credit > 0 ? (k.debit > 0 ? s + 3 * k.debit + 1 : s) : 0;
    const auto total = [&](int col, int subs, ZhCellKind kind, const QString& side) {
      b.Join(1, col, 1, col + 3 * subs);
      for (int c = col; c <= col + 3 * subs; ++c) b.At(c).heads[1] = side;
      b.At(col).heads[2] = QStringLiteral("合计");
      // The total of a side with a single sub-column is hidden, but its column and recorded
      // position remain.
      b.Set(col, kind, int(gi), subs == 1 ? 0 : w.money, DlAlign::Number, kNumber, 17,
            name + side + QStringLiteral("合计"));
    };
    if (g.iDebitTotalCol) total(g.iDebitTotalCol, k.debit, ZhCellKind::DebitTotal, QStringLiteral("借方"));
    if (g.iCreditTotalCol)
      total(g.iCreditTotalCol, k.credit, ZhCellKind::CreditTotal, QStringLiteral("贷方"));
    // For a side without a total the cursor starts at 1, among the fixed columns; it goes unused,
    // as that side has no sub-columns either.
    int nextDebit = g.iDebitTotalCol + 1, nextCredit = g.iCreditTotalCol + 1;
    for (int si = 0; si < int(def.gSubCols.size()); ++si) {
      SynSubCol& sc = def.gSubCols[si];
      if (sc.iGroupNum != g.iGroupNum) continue;
      // A reference, so that p += 3 advances the cursor of the right side even when debit and
      // credit sub-columns alternate in the list.
      int& p = sc.bd_c ? nextDebit : nextCredit;
      sc.iQtyCol = p;
      sc.iFcCol = p + 1;
      sc.iAmtCol = p + 2;
      p += 3;
      const QString& sub = sc.cNames;
      b.At(sc.iQtyCol).heads[2] = sub + QStringLiteral("数量");
      b.At(sc.iFcCol).heads[2] = sub + QStringLiteral("外币");
      b.At(sc.iAmtCol).heads[2] = sub;
      b.Set(sc.iQtyCol, ZhCellKind::SubQuantity, si, basDLZ::OutputsQuantity(sc.Output()) ? w.quantity : 0,
            DlAlign::Number, kNumber, 17, name + sub + QStringLiteral("数量"));
      b.Set(sc.iFcCol, ZhCellKind::SubForeign, si, basDLZ::OutputsForeign(sc.Output()) ? w.foreign : 0,
            DlAlign::Number, kNumber, 17, name + sub + QStringLiteral("外币"));
      b.Set(sc.iAmtCol, ZhCellKind::SubAmount, si, w.money, DlAlign::Number, kNumber, 17, name + sub);
    }
    // The last column of the two sides; the extra 1 is the second total when both sides exist.
    int last = s + 3 * (k.debit + k.credit) + (k.debit > 0 && k.credit > 0 ? 1 : 0);
    if (g.bYe) {
      const int bc = last + 1;
      const QString dir = QStringLiteral("方向"), bal = QStringLiteral("余额");
      g.iDirCol = bc;
      g.iBalQtyCol = bc + 1;
      g.iBalPriceCol = bc + 2;
      g.iBalFcCol = bc + 3;
      g.iBalRateCol = bc + 4;
      g.iBalAmtCol = bc + 5;
      b.At(bc).heads[1] = b.At(bc).heads[2] = dir;
      b.Join(1, bc, 2, bc);
      b.Set(bc, ZhCellKind::Direction, int(gi), 300, DlAlign::Direction, kText, 2, name + dir);
      const ZhCellKind kinds[5] = {ZhCellKind::BalQuantity, ZhCellKind::BalPrice, ZhCellKind::BalForeign,
                                   ZhCellKind::BalRate, ZhCellKind::BalAmount};
      if (k.quantity || k.foreign) {
        const QString heads[5] = {QStringLiteral("数量"), price, QStringLiteral("外币"), rate,
                                  QStringLiteral("金额")};
        // Balance price and rate have width 0 here too, so they are hidden even when quantity or
        // foreign currency is shown.
        const int widths[5] = {k.quantity ? w.quantity : 0, 0, k.foreign ? w.foreign : 0, 0, w.money};
        const QString names[5] = {name + QStringLiteral("余额数量"), price, name + QStringLiteral("余额外币"),
                                  rate, name + QStringLiteral("余额金额")};
        b.Join(1, bc + 1, 1, bc + 5);
        for (int i = 0; i < 5; ++i) {
          b.At(bc + 1 + i).heads[1] = bal;
          b.At(bc + 1 + i).heads[2] = heads[i];
          b.Set(bc + 1 + i, kinds[i], int(gi), widths[i], DlAlign::Number, kNumber, 17, names[i]);
        }
      } else {
        // With only an amount to show, the four columns before it stay in place, hidden, and the
        // balance heading spans two rows instead of sitting under a shared one.
        for (int i = 0; i < 4; ++i)
          b.Set(bc + 1 + i, kinds[i], int(gi), 0, DlAlign::Number, kNumber, 0, QString());
        b.At(bc + 5).heads[1] = b.At(bc + 5).heads[2] = bal;
        b.Join(1, bc + 5, 2, bc + 5);
        b.Set(bc + 5, ZhCellKind::BalAmount, int(gi), w.money, DlAlign::Number, kNumber, 17, name + bal);
      }
      last = bc + 5;
    }
    b.Join(0, s, 0, last);
    for (int c = s; c <= last; ++c) b.At(c).heads[0] = name;
    s = last + 1;
  }
  // Replaces the earlier setting of column 14, and likewise 15 below; this has to wait until every
  // group has been checked for quantity and foreign currency.
  if (!anyQuantity) b.Set(14, ZhCellKind::Price, -1, 0, DlAlign::Number, kNumber, 0, price);
  if (!anyForeign) b.Set(15, ZhCellKind::Rate, -1, 0, DlAlign::Number, kNumber, 0, rate);

  for (int ci = 0; ci < int(def.gCalcCols.size()); ++ci, ++s) {
    SynGroup& cc = def.gCalcCols[ci];
    // A calculated column is held in a group record, and its single position goes into the balance
    // amount field.
    cc.iBalAmtCol = s;
    b.At(s).heads = {cc.cSubName, cc.cSubName, QString()};
    b.Join(0, s, 2, s);
    b.Set(s, ZhCellKind::Calc, ci, w.money, DlAlign::Number, kNumber, 17, cc.cSubName);
  }
  for (int c = 0; c < out.ColumnCount(); ++c)
    if (out.columns[c].width == 0) out.hiddenCols.push_back(c);
  return out;
}

}  // namespace basSynDL
