// The partner balance tables; see PartnerBalance.h.
#include "partner/PartnerBalance.h"

#include "bookframe/YujMod.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace partner {

using basGrwl::AuxBalanceRow;
using basGrwl::AuxKey;
using basGrwl::AuxQuery;
using basGrwl::AuxRowKind;
using basGrwl::AuxWhere;

namespace {

// Turns a partner query into one grouped balance query, runs it through basGrwl::LoadYeb and
// writes the returned rows out as text cells. BalanceQuery lays the two levels down as keys, first
// then second, and LevelCells reads them back by position, so loading and rendering need the same
// PartnerQuery and BalanceView. Credit lines come from the partner archive in a separate read, and
// the caller hands the figure to BalanceCells.
bool Cus(Side side) { return side == Side::Customer; }

// The number of cells a key takes in a row's keys: its code and names.
int CellsOf(Item item) { return item == Item::Account ? 3 : 2; }

}  // namespace

// Partner, class and district have a key per side; the other items share one key. projectClass is
// read for Item::Project alone, so it may be passed along with any item.
AuxKey KeyOf(Item item, Side side, const QString& projectClass) {
  switch (item) {
    case Item::Account:
      return AuxKey::Account();
    case Item::Partner:
      return Cus(side) ? AuxKey::Customer() : AuxKey::Supplier();
    case Item::Dept:
      return AuxKey::Department();
    case Item::Project:
      return AuxKey::ProjectItem(projectClass);
    case Item::Salesman:
      return AuxKey::Salesman();
    case Item::PartnerClass:
      return Cus(side) ? AuxKey::CustomerClass() : AuxKey::SupplierClass();
    case Item::District:
      return Cus(side) ? AuxKey::CustomerDistrict() : AuxKey::SupplierDistrict();
  }
  return AuxKey::Account();
}

AuxQuery BalanceQuery(const PartnerQuery& q, const BalanceView& view) {
  const Side side = q.side();
  AuxQuery a;
  a.keySet.keys = {KeyOf(q.first, side, q.projectClass), KeyOf(q.second, side, q.projectClass)};
  // Level 0 is right only for detail rows without subtotals. In the summary view the group rows
  // are themselves the subtotal rows, so the level stays 1 there even when view.subtotals is
  // false; with 0 that view would lose its rows.
  a.keySet.subtotalLevels = view.detailRows && !view.subtotals ? 0 : 1;
  a.keySet.subtotalTexts = {kSubtotalText, kSubtotalText};
  a.keySet.totalText = kTotalText;
  a.keySet.showLines = view.detailRows;
  // A pair whose eighteen figures are all zero is no row and no part of a sum.
  a.keySet.skipZeroLines = true;
  // The total sums what the closing range and direction leave.
  a.keySet.totalOfShownRows = true;
  // Rows of several accounts add up amounts only where an account is a level.
  a.keySet.amountsOnlyTotals = q.account.isEmpty() && q.first != Item::Account && q.second != Item::Account;
  a.account = q.account;
  a.accountFlag = Cus(side) ? QStringLiteral("bcus") : QStringLiteral("bsup");
  const QString partnerCol = SideColumn(side);
  // A level that is not the partner still keeps to the side's partners.
  a.where.push_back({partnerCol, AuxWhere::Op::NotNull, {}});
  if (!q.partner.isEmpty()) a.where.push_back({partnerCol, AuxWhere::Op::Equals, q.partner});
  if (!q.partnerFrom.isEmpty()) a.where.push_back({partnerCol, AuxWhere::Op::From, q.partnerFrom});
  if (!q.partnerTo.isEmpty()) a.where.push_back({partnerCol, AuxWhere::Op::UpToWithSubs, q.partnerTo});
  if (!q.deptFrom.isEmpty()) a.where.push_back({QStringLiteral("cdept_id"), AuxWhere::Op::From, q.deptFrom});
  if (!q.deptTo.isEmpty())
    a.where.push_back({QStringLiteral("cdept_id"), AuxWhere::Op::UpToWithSubs, q.deptTo});
  if (!q.salesman.isEmpty()) a.where.push_back({QStringLiteral("cname"), AuxWhere::Op::Equals, q.salesman});
  if (!q.partnerClass.isEmpty())
    a.where.push_back({Cus(side) ? QStringLiteral("cusclass") : QStringLiteral("venclass"),
                       AuxWhere::Op::CodeAndSubs, q.partnerClass});
  if (!q.district.isEmpty())
    a.where.push_back({Cus(side) ? QStringLiteral("cusdistrict") : QStringLiteral("vendistrict"),
                       AuxWhere::Op::CodeAndSubs, q.district});
  if (!q.accounts.isEmpty()) a.where.push_back({QStringLiteral("ccode"), AuxWhere::Op::In, {}, q.accounts});
  // The flag decides here, not the length of the list: an empty q.projects still adds the
  // condition, while an empty q.accounts above adds none.
  if (q.projectsRestricted) a.where.push_back({QStringLiteral("citem_id"), AuxWhere::Op::In, {}, q.projects});
  basGrwl::SetRange(a, q.m1, q.m2, q.includeUnposted, q.lower, q.upper, q.direction);
  return a;
}

std::vector<AuxBalanceRow> LoadBalance(LedgerEnv& env, const PartnerQuery& q, const BalanceView& view) {
  return basGrwl::LoadYeb(env, BalanceQuery(q, view));
}

// The second level starts after the cells of the first, and an account takes three. With Account
// first the cells are keys 0, 1, 3 and 4; with Partner first they are 0, 1, 2 and 3. value() gives
// an empty string past the end, so a short key list leaves blanks.
QStringList LevelCells(const AuxBalanceRow& row, const PartnerQuery& q) {
  const int second = CellsOf(q.first);
  return {row.keys.value(0), row.keys.value(1), row.keys.value(second), row.keys.value(second + 1)};
}

// Rounding comes before the sign test, so a remainder such as 0.004 reads as level.
QString DirText(Money signedAmount) {
  const int s = signedAmount.Round(2).Sign();
  return s > 0 ? QStringLiteral("借") : (s < 0 ? QStringLiteral("贷") : QStringLiteral("平"));
}

// The cells are appended strictly in grid order: 4 level cells, 4 opening, 12 movement, 4 closing
// and 1 credit line make 25. A cell added or dropped on one path shifts the columns after it.
QStringList BalanceCells(const AuxBalanceRow& row, const PartnerQuery& q, const BalanceView& view,
                         int quanDecimals, Money creditLine) {
  QStringList out;
  switch (row.kind) {
    case AuxRowKind::Line:
      out = LevelCells(row, q);
      break;
    case AuxRowKind::Subtotal:
      // In the detail view the lines of the item carry its code and name, so the label is enough;
      // in the summary view this row is the item's only one and must name it.
      if (view.detailRows)
        out = QStringList{kSubtotalText, {}, {}, {}};
      else
        out = QStringList{row.keys.value(0), row.keys.value(1), {}, {}};
      break;
    case AuxRowKind::Total:
      out = QStringList{kTotalText, {}, {}, {}};
      break;
  }
  // With an amount of 0.004 a line still shows 借, while a subtotal shows 平.
  const bool tolerant = row.kind == AuxRowKind::Subtotal;
  auto dir = [tolerant](Money m) {
    if (tolerant) return DirText(m);
    return m.Sign() > 0 ? QStringLiteral("借") : (m.Sign() < 0 ? QStringLiteral("贷") : QStringLiteral("平"));
  };
  auto money = [](Money m) { return YujMod::FormatMoney(m); };
  auto qty = [&](double v) { return YujMod::FormatQuan(v, quanDecimals); };
  // A balance shows on its side: its twins turn with the amount.
  auto balance = [&](Money amount, Money fgn, double quantity) {
    // The sign follows the direction text, so both always agree. An amount of -500 with foreign
    // -70 and quantity -10 shows 贷, 10, 70, 500; a foreign amount of +20 beside it would show as
    // -20. At 平 quantity and foreign amount keep their own sign.
    const QString d = dir(amount);
    const int s = d == QStringLiteral("贷") ? -1 : 1;
    out << d << qty(s * quantity) << money(fgn * s) << money(amount.Abs());
  };
  balance(row.amount.opening, row.foreign.opening, row.quantity.opening);
  out << qty(row.quantity.debit) << money(row.foreign.debit) << money(row.amount.debit);
  out << qty(row.quantity.credit) << money(row.foreign.credit) << money(row.amount.credit);
  out << qty(row.quantity.sumDebit) << money(row.foreign.sumDebit) << money(row.amount.sumDebit);
  out << qty(row.quantity.sumCredit) << money(row.foreign.sumCredit) << money(row.amount.sumCredit);
  balance(row.amount.closing, row.foreign.closing, row.quantity.closing);
  // The cell is appended even when blank, which keeps the row at full width.
  out << (row.kind == AuxRowKind::Line && q.creditLine ? money(creditLine) : QString());
  return out;
}

// The <> 0 test drops NULL as well as zero, so a code missing from the hash means no credit line.
QHash<QString, Money> CreditLines(LedgerEnv& env, Side side) {
  const QString sql =
      Cus(side) ? QStringLiteral("SELECT cCusCode, iCusCreLine FROM Customer WHERE iCusCreLine <> 0")
                : QStringLiteral("SELECT cVenCode, iVenCreLine FROM Vendor WHERE iVenCreLine <> 0");
  QHash<QString, Money> out;
  for (auto rs = env.Conn().OpenRecordset(sql, dbOpenForwardOnly); !rs->Eof(); rs->MoveNext())
    out.insert(rs->Fields(0).toString(), Money::FromDb(rs->Fields(1)));
  return out;
}

Money GetCreditInfo(LedgerEnv& env, Side side, const QString& code) {
  const QString sql = Cus(side) ? QStringLiteral("SELECT iCusCreLine FROM Customer WHERE cCusCode = ?")
                                : QStringLiteral("SELECT iVenCreLine FROM Vendor WHERE cVenCode = ?");
  return Money::FromDb(env.Conn().Scalar(sql, {code}));
}

}  // namespace partner
