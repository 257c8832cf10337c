// The grid layout of the multi-column ledgers; see DlLayout.h.
#include "multicol/DlLayout.h"

#include "bookframe/PubMod1Prn.h"

#include <algorithm>

namespace basDLZ {

namespace {

// Saved widths are kept by a column's role, not its position.
namespace role {
// The numbers are positions in the stored width list, so changing one misreads widths already
// saved. Both groups below start again at 4, so a list saved for one form of the ledger must not
// be applied to the other.
constexpr int kMonth = 0, kDay = 1, kVoucher = 2, kDigest = 3;
// after the balance
constexpr int kDebit = 4, kCredit = 5, kDir = 6, kBalance = 7, kAnalysis = 8;
// in front
constexpr int kPrice = 4, kRate = 5, kDebitTotal = 6, kDebitQty = 7, kDebitFc = 8, kDebitAmt = 9,
              kCreditTotal = 10, kCreditQty = 11, kCreditFc = 12, kCreditAmt = 13, kFrontDir = 14,
              kFrontBalance = 15;
}  // namespace role

// In front every column takes the next three grid columns (quantity,
// foreign, amount) of its side, after the side's total column.
void PlaceInSlots(std::vector<DlColumn>& cols, int debitCol, int creditCol) {
  // Each side counts on its own, so debit and credit records may be mixed in the list. With totals
  // in 6 and 13, two debits get 7-9 and 10-12 and a credit gets 14-16. A side without records may
  // pass 0, since its counter is then not used.
  int nextDebit = debitCol + 1, nextCredit = creditCol + 1;
  for (DlColumn& rec : cols) {
    int& next = rec.IsDebit ? nextDebit : nextCredit;
    rec.QtyCol = next;
    rec.FcCol = next + 1;
    rec.AmtCol = next + 2;
    next += 3;
  }
}

// Holds references to the layout and the saved widths, so both must outlive it, and the layout's
// columns must be sized before Col() is called: the index is not checked.
class Builder {
 public:
  Builder(DlLayout& layout, const std::optional<QList<qint16>>& saved) : l_(layout), saved_(saved) {}

  DlGridColumn& Col(int c) { return l_.columns[static_cast<size_t>(c)]; }
  // True for an empty or short list too. The automatic hiding of columns is then skipped, and
  // roles beyond the list's end take their fallback.
  bool Saved() const { return saved_.has_value(); }
  // The saved width of a role, or `fallback` when none is saved for it.
  int Width(int savedRole, int fallback) const {
    // A saved 0 counts as a width and hides the column; it does not lead to the fallback.
    if (saved_ && savedRole < saved_->size()) return saved_->at(savedRole);
    return fallback;
  }
  void Join(int r0, int c0, int r1, int c1) { l_.joins.push_back({r0, c0, r1, c1}); }
  // A column whose two heading rows are one cell with `text`.
  void Tall(int c, DlCellKind kind, const QString& text, DlAlign align, int outType, int outSize) {
    // Leaves the width at 0, so a caller that does not set it afterwards gets a hidden column.
    DlGridColumn& g = Col(c);
    g.kind = kind;
    g.top = g.bottom = text;
    g.align = align;
    g.outType = outType;
    g.outSize = outSize;
    g.outName = text;
    Join(0, c, 1, c);
  }

 private:
  DlLayout& l_;
  const std::optional<QList<qint16>>& saved_;
};

}  // namespace

DlWidths DlWidths::OfPrintOptions() {
  DlWidths w;
  // An option that is 0 or negative leaves the member's default in place.
  auto take = [](int& into, int value) {
    if (value > 0) into = value;
  };
  take(w.brief, zwconst::gBreifWidth);
  take(w.money, zwconst::gMnyWidth);
  take(w.exchange, zwconst::gExchWidth);
  take(w.price, zwconst::gPriceWidth);
  take(w.quantity, zwconst::gQuanWidth);
  take(w.foreign, zwconst::gFgnCurWidth);
  return w;
}

bool DlLayout::JoinsLines() const {
  // With the analysis after the balance there are no price and rate columns to look at; columns 4
  // and 5 are then debit and credit.
  if (!inFront) return true;
  return columns.size() > 5 && columns[4].width == 0 && columns[5].width == 0;
}

QString SavedWidthsKey(DlMode mode) {
  switch (mode) {
    case DlMode::General:
      return QStringLiteral("GL0310");
    case DlMode::Dept:
      return QStringLiteral("GL110204");
    case DlMode::Project:
      return QStringLiteral("GL120406");
    case DlMode::Person:
      return QStringLiteral("GL100205");
    case DlMode::Customer:
      return QStringLiteral("GL160109");
    case DlMode::Supplier:
      return QStringLiteral("GL170109");
  }
  return {};
}

DlLayout InitDlGrid(std::vector<DlColumn>& cols, DlMode mode, const DlWidths& widths,
                    const std::optional<QList<qint16>>& saved, int loginYear,
                    const std::function<QString(const QString& code)>& accountName) {
  // The caller's list itself gains a default column when empty. The code below relies on at least
  // one record, for front() and for the n - 1 in the column count.
  if (cols.empty()) cols.push_back(DlColumn{});
  DlLayout l;
  const DlColumn& first = cols.front();
  // The first record decides the form for the whole list; the InFront of the others is not looked
  // at.
  l.inFront = first.InFront;
  const bool balance = first.Kind == DlKind::FrontBalance;
  const int n = static_cast<int>(cols.size());
  int debits = 0, credits = 0;
  for (const DlColumn& c : cols) (c.IsDebit ? debits : credits) += 1;
  // After the balance: eight fixed columns and one a record. In front: six fixed, two for the
  // balance, three a record and one total for each side in use. Two debits and a credit with
  // balance give 6 + 2 + 6 + 5 = 19: debits in 6-12, credits in 13-16, direction 17, balance 18.
  const int count = !l.inFront ? n + 8 : 6 + (balance ? 2 : 0) + 3 * (n - 1) + (debits && credits ? 5 : 4);
  l.columns.assign(static_cast<size_t>(count), DlGridColumn{});
  Builder b(l, saved);

  // Month and day (the person ledger: a hidden column and the full date).
  if (mode == DlMode::Person) {
    // The hidden column has no heading text, and its output size stays 0, so it is not output
    // either.
    DlGridColumn& c0 = b.Col(0);
    c0.kind = DlCellKind::Month;
    c0.outType = 10;
    b.Join(0, 0, 1, 0);
    b.Tall(1, DlCellKind::Day, QStringLiteral("日期"), DlAlign::Text, 10, 10);
  } else {
    const QString year = QString::number(loginYear) + QStringLiteral("年");
    // The year spans both columns in the upper row, so both must carry the same top text; only the
    // lower row tells month from day.
    b.Join(0, 0, 0, 1);
    const QString names[2] = {QStringLiteral("月"), QStringLiteral("日")};
    for (int c = 0; c < 2; ++c) {
      DlGridColumn& g = b.Col(c);
      g.kind = c == 0 ? DlCellKind::Month : DlCellKind::Day;
      g.top = year;
      g.bottom = names[c];
      g.align = DlAlign::Text;
      g.outType = 10;
      g.outSize = 2;
      g.outName = year + QLatin1Char(' ') + names[c];
    }
  }
  b.Tall(2, DlCellKind::Voucher, QStringLiteral("凭证号数"), DlAlign::Text, 10, 10);
  b.Tall(3, DlCellKind::Digest, QStringLiteral("摘要"), DlAlign::Text, 10, 60);
  // Without saved widths the person ledger hides column 0 and gives column 1 room for a full date.
  b.Col(0).width = b.Width(role::kMonth, mode == DlMode::Person ? 0 : 340);
  b.Col(1).width = b.Width(role::kDay, mode == DlMode::Person ? 1120 : 340);
  b.Col(2).width = b.Width(role::kVoucher, 850);
  b.Col(3).width = b.Width(role::kDigest, widths.brief);

  if (!l.inFront) {
    l.debitCol = 4;
    l.creditCol = 5;
    l.dirCol = 6;
    l.balanceCol = 7;
    b.Tall(4, DlCellKind::Debit, QStringLiteral("借方"), DlAlign::Number, 7, 17);
    b.Tall(5, DlCellKind::Credit, QStringLiteral("贷方"), DlAlign::Number, 7, 17);
    b.Tall(6, DlCellKind::Direction, QStringLiteral("方向"), DlAlign::Direction, 10, 2);
    b.Tall(7, DlCellKind::Balance, QStringLiteral("余额"), DlAlign::Number, 7, 17);
    b.Col(4).width = b.Width(role::kDebit, widths.money);
    b.Col(5).width = b.Width(role::kCredit, widths.money);
    b.Col(6).width = b.Width(role::kDir, 300);
    b.Col(7).width = b.Width(role::kBalance, widths.money);
    // Only the general ledger puts its analysis columns under one common side heading; in the
    // other modes each has a tall heading of its own.
    if (mode == DlMode::General) b.Join(0, 8, 0, count - 1);
    for (int i = 0; i < n; ++i) {
      DlColumn& rec = cols[static_cast<size_t>(i)];
      const int c = 8 + i;
      // One grid column a record here, so only AmtCol is written; QtyCol and FcCol keep what they
      // held.
      rec.AmtCol = c;
      DlGridColumn& g = b.Col(c);
      g.kind = DlCellKind::Amount;
      g.record = i;
      g.align = DlAlign::Number;
      if (mode == DlMode::General) {
        // The side comes from the first record for every column, because the joined heading can
        // show only one text.
        g.top = first.IsDebit ? QStringLiteral("借方") : QStringLiteral("贷方");
        g.bottom = rec.Name;
      } else {
        g.top = g.bottom = rec.Name + QLatin1Char('(') + rec.Code + QLatin1Char(')');
        b.Join(0, c, 1, c);
      }
      // All analysis columns share a single saved width, however many there are.
      g.width = b.Width(role::kAnalysis, widths.money);
      g.outType = 7;
      g.outSize = 17;
      g.outName = g.bottom;
    }
  } else {
    if (balance) {
      // Direction and balance take the last two columns, behind both side groups. Without balance
      // output both indexes stay 0.
      l.balanceCol = count - 1;
      l.dirCol = count - 2;
      b.Tall(l.balanceCol, DlCellKind::Balance, QStringLiteral("余额"), DlAlign::Number, 7, 17);
      b.Tall(l.dirCol, DlCellKind::Direction, QStringLiteral("方向"), DlAlign::Direction, 10, 2);
      b.Col(l.balanceCol).width = b.Width(role::kFrontBalance, widths.money);
      b.Col(l.dirCol).width = b.Width(role::kFrontDir, 300);
    }
    b.Tall(4, DlCellKind::Price, QStringLiteral("单价"), DlAlign::Number, 7, 17);
    b.Tall(5, DlCellKind::Rate, QStringLiteral("汇率"), DlAlign::Number, 7, 17);
    b.Col(4).width = b.Width(role::kPrice, widths.price);
    b.Col(5).width = b.Width(role::kRate, widths.exchange);
    // The side groups: a total column, then three columns a record.
    if (debits) l.debitCol = 6;
    // The credit group follows the debit total in 6 and its three columns a record: two debits put
    // it at 13. Without debits it starts at 6 itself.
    if (credits) l.creditCol = debits ? 7 + 3 * debits : 6;
    // Fills the side's heading and its total column only. The kinds and widths of the record
    // columns come from the loop over the records below.
    auto group = [&](int total, int records, bool debit) {
      const QString side = debit ? QStringLiteral("借方") : QStringLiteral("贷方");
      b.Join(0, total, 0, total + 3 * records);
      for (int c = total; c <= total + 3 * records; ++c) {
        b.Col(c).top = side;
        b.Col(c).align = DlAlign::Number;
      }
      DlGridColumn& t = b.Col(total);
      t.kind = debit ? DlCellKind::Debit : DlCellKind::Credit;
      t.bottom = QStringLiteral("合计");
      t.outType = 7;
      t.outSize = 17;
      t.outName = side + QStringLiteral("合计");
      const int savedRole = debit ? role::kDebitTotal : role::kCreditTotal;
      // Without saved widths, the total of a side with one record would only repeat that record's
      // amount, so it is hidden and not output. A saved width overrides this.
      if (b.Saved()) {
        t.width = b.Width(savedRole, widths.money);
      } else if (records == 1) {
        t.width = 0;
        t.outSize = 0;
      } else {
        t.width = widths.money;
      }
    };
    if (debits) group(l.debitCol, debits, true);
    if (credits) group(l.creditCol, credits, false);
    // Needs both total columns set, and must come before the loop below, which reads the grid
    // columns it writes into the records.
    PlaceInSlots(cols, l.debitCol, l.creditCol);
    bool anyQty = false, anyFc = false;
    for (int i = 0; i < n; ++i) {
      DlColumn& rec = cols[static_cast<size_t>(i)];
      anyQty = anyQty || OutputsQuantity(rec.OutFormat);
      anyFc = anyFc || OutputsForeign(rec.OutFormat);
      // An empty function is allowed; the headings then show just the suffix, and the amount
      // heading is blank.
      const QString account = accountName ? accountName(rec.Code) : QString();
      const QString out = rec.Name + QLatin1Char('(') + rec.Code + QLatin1Char(')');
      // Quantity, foreign and amount are read as r0, r0 + 1 and r0 + 2, so these roles must stay
      // consecutive for each side.
      const int r0 = rec.IsDebit ? role::kDebitQty : role::kCreditQty;
      struct Slot {
        int col;
        DlCellKind kind;
        QString suffix;
        int savedRole;
        int fallback;
      };
      const Slot three[3] = {
          {rec.QtyCol, DlCellKind::Quantity, QStringLiteral("数量"), r0,
           OutputsQuantity(rec.OutFormat) ? widths.quantity : 0},
          {rec.FcCol, DlCellKind::Foreign, QStringLiteral("外币"), r0 + 1,
           OutputsForeign(rec.OutFormat) ? widths.foreign : 0},
          {rec.AmtCol, DlCellKind::Amount, QString(), r0 + 2, widths.money},
      };
      for (const Slot& p : three) {
        DlGridColumn& g = b.Col(p.col);
        g.kind = p.kind;
        g.record = i;
        g.bottom = account + p.suffix;
        g.outType = 7;
        g.outName = out + p.suffix;
        g.width = b.Width(p.savedRole, p.fallback);
        // A figure the record does not output has fallback 0 and drops out of the data output as
        // well. An amount-only record thus gets sizes 0, 0 and 17; with saved widths all three are
        // 17.
        g.outSize = !b.Saved() && p.fallback == 0 ? 0 : 17;
      }
    }
    // A unit price needs a quantity and a rate a foreign amount, so each column goes when no
    // record has its figure. When both go, JoinsLines() becomes true.
    if (!b.Saved()) {
      if (!anyQty) {
        b.Col(4).width = 0;
        b.Col(4).outSize = 0;
      }
      if (!anyFc) {
        b.Col(5).width = 0;
        b.Col(5).outSize = 0;
      }
    }
  }
  // Must come last, after every width is final; the rising index gives the ascending order.
  for (int c = 0; c < count; ++c)
    if (b.Col(c).width == 0) l.hiddenCols.push_back(c);
  return l;
}

namespace {

// Form geometry of the pre-printed ledgers: the main page's analysis
// columns after the balance, a second page's, and the slots a side of the
// ledger with the analysis in front.
constexpr int kTdMainCols = 6;
constexpr int kTdSecondCols = 13;
constexpr int kTdSlots = 3;

QString Marked(const QString& text) { return QStringLiteral("@") + text; }

}  // namespace

std::optional<DlLayout> InitDlTdGrid(std::vector<DlColumn>& cols, const DlWidths& widths, int loginYear,
                                     const std::function<QString(const QString& code)>& accountName) {
  // Laid out first in the ordinary way without saved widths. This already writes grid columns into
  // the records, which the in-front branch replaces further down.
  DlLayout l = InitDlGrid(cols, DlMode::General, widths, std::nullopt, loginYear, accountName);
  const int count = l.ColumnCount();
  if (!l.inFront) {
    // The analysis heads by form page: the main page's six columns, then
    // thirteen a second page, each group "@借" or "@贷".
    const QString side = Marked(cols.front().IsDebit ? QStringLiteral("借") : QStringLiteral("贷"));
    // Drops the one heading over all analysis columns, which would overlap the page groups added
    // next. The tall headings end in row 1 and so stay.
    std::erase_if(l.joins, [](const DlJoin& j) { return j.firstRow == 0 && j.lastRow == 0 && j.firstCol == 8; });
    auto group = [&](int first, int last) {
      // The last group may be only partly filled. Nine analysis columns make 17 grid columns: 8-13
      // on the main page and 14-16 on the second.
      last = std::min(last, count - 1);
      l.joins.push_back({0, first, 0, last});
      for (int c = first; c <= last; ++c) l.columns[static_cast<size_t>(c)].top = side;
    };
    group(8, 8 + kTdMainCols - 1);
    // Twenty analysis columns (28 grid columns) give two second pages, 14-26 and 27-27.
    for (int first = 8 + kTdMainCols; first < count; first += kTdSecondCols) {
      group(first, first + kTdSecondCols - 1);
      l.tdSecondPages.emplace_back(first, std::min(first + kTdSecondCols - 1, count - 1));
    }
    for (int c = 8; c < count; ++c) {
      DlGridColumn& g = l.columns[static_cast<size_t>(c)];
      // Only the heading is marked; outName was set before and keeps the plain name for data
      // output.
      g.bottom = Marked(g.bottom);
    }
    l.prePrinted = true;
    return l;
  }
  // In front the form has three amount slots a side: a ledger with more,
  // or with quantities or foreign amounts, does not fit it.
  int debits = 0, credits = 0;
  for (const DlColumn& c : cols) {
    if (c.OutFormat != DlOutput::Amount) return std::nullopt;
    (c.IsDebit ? debits : credits) += 1;
  }
  if (debits > kTdSlots || credits > kTdSlots) return std::nullopt;
  const bool balance = cols.front().Kind == DlKind::FrontBalance;
  DlLayout t;
  t.inFront = true;
  t.prePrinted = true;
  // Fixed whatever the ledger holds: 6 + 2 + 2 * 10 = 28, each side having a total and three slots
  // of three columns.
  const int total = 6 + 2 + 2 * (1 + 3 * kTdSlots);
  t.columns.assign(static_cast<size_t>(total), DlGridColumn{});
  // Month, day, voucher and summary as the ledger lays them out.
  for (int c = 0; c < 4; ++c) t.columns[static_cast<size_t>(c)] = l.columns[static_cast<size_t>(c)];
  // Joins from column 4 on belong to the ordinary positions and are made anew below for the
  // form's.
  for (const DlJoin& j : l.joins)
    if (j.lastCol < 4) t.joins.push_back(j);
  auto tall = [&t](int c, DlCellKind kind, const QString& text, DlAlign align, int width) {
    DlGridColumn& g = t.columns[static_cast<size_t>(c)];
    g.kind = kind;
    g.top = g.bottom = text;
    g.align = align;
    g.width = width;
    g.outType = kind == DlCellKind::Direction ? 10 : 7;
    // A column without a caption is not output, though it may still have a width.
    g.outSize = text.isEmpty() ? 0 : (kind == DlCellKind::Direction ? 2 : 17);
    g.outName = text;
    t.joins.push_back({0, c, 1, c});
  };
  // Amounts only: no unit price and no rate.
  tall(4, DlCellKind::Price, QStringLiteral("单价"), DlAlign::Number, 0);
  tall(5, DlCellKind::Rate, QStringLiteral("汇率"), DlAlign::Number, 0);
  t.debitCol = 6;
  // Always 16, even for a ledger without debits, since the debit slots keep their place on the
  // form.
  t.creditCol = 7 + 3 * kTdSlots;
  if (balance) {
    t.dirCol = total - 2;
    t.balanceCol = total - 1;
  }
  // Without balance output the two balance slots stay empty and uncaptioned.
  tall(total - 2, DlCellKind::Direction, balance ? QStringLiteral("方向") : QString(), DlAlign::Direction, 300);
  tall(total - 1, DlCellKind::Balance, balance ? QStringLiteral("余额") : QString(), DlAlign::Number, widths.money);
  auto side = [&](int totalCol, bool debit, int records) {
    const QString caption = debit ? QStringLiteral("借方") : QStringLiteral("贷方");
    t.joins.push_back({0, totalCol, 0, totalCol + 3 * kTdSlots});
    for (int c = totalCol; c <= totalCol + 3 * kTdSlots; ++c) {
      DlGridColumn& g = t.columns[static_cast<size_t>(c)];
      g.top = caption;
      g.align = DlAlign::Number;
      g.outType = 7;
    }
    DlGridColumn& tc = t.columns[static_cast<size_t>(totalCol)];
    tc.kind = debit ? DlCellKind::Debit : DlCellKind::Credit;
    // The total's caption is marked only when the side has records.
    tc.bottom = records > 0 ? Marked(QStringLiteral("合计")) : QStringLiteral("合计");
    tc.width = widths.money;
    tc.outSize = 17;
    tc.outName = caption + QStringLiteral("合计");
    // Every slot keeps its amount column; quantity and foreign stay hidden.
    for (int k = 0; k < kTdSlots; ++k) {
      // For the debit side the slots start at 7, 10 and 13, with amounts in 9, 12 and 15. Quantity
      // and foreign get no width and so end up among the hidden columns.
      const int q = totalCol + 1 + 3 * k;
      t.columns[static_cast<size_t>(q)].kind = DlCellKind::Quantity;
      t.columns[static_cast<size_t>(q + 1)].kind = DlCellKind::Foreign;
      DlGridColumn& a = t.columns[static_cast<size_t>(q + 2)];
      a.kind = DlCellKind::Amount;
      // Unused slots are as wide as used ones, so that the columns to their right do not shift.
      a.width = widths.money;
    }
  };
  side(t.debitCol, true, debits);
  side(t.creditCol, false, credits);
  // Moves the records from the ordinary positions to the form's. With one debit and one credit,
  // the credit amount goes from column 13 to 19.
  PlaceInSlots(cols, t.debitCol, t.creditCol);
  // Only slots with a record are filled; the others keep record -1, an empty lower heading and
  // output size 0.
  for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
    DlColumn& rec = cols[static_cast<size_t>(i)];
    const QString account = accountName ? accountName(rec.Code) : QString();
    const QString out = rec.Name + QLatin1Char('(') + rec.Code + QLatin1Char(')');
    const std::pair<int, QString> three[3] = {
        {rec.QtyCol, QStringLiteral("数量")}, {rec.FcCol, QStringLiteral("外币")}, {rec.AmtCol, QString()}};
    for (const auto& [col, suffix] : three) {
      DlGridColumn& g = t.columns[static_cast<size_t>(col)];
      g.record = i;
      g.bottom = col == rec.AmtCol ? Marked(account) : account + suffix;
      g.outName = out + suffix;
      g.outSize = col == rec.AmtCol ? 17 : 0;
    }
  }
  // Holds at least 14 columns: price, rate, and the quantity and foreign columns of all six slots.
  // With 4 and 5 hidden, JoinsLines() is true for this layout.
  for (int c = 0; c < total; ++c)
    if (t.columns[static_cast<size_t>(c)].width == 0) t.hiddenCols.push_back(c);
  return t;
}

}  // namespace basDLZ
