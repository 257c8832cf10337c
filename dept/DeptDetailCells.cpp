// The cells and grid columns of the department detail ledgers; see
// DeptDetailCells.h.
#include "dept/DeptDetailCells.h"

#include "bookframe/YujMod.h"
#include "books/KeyTotals.h"
#include "outside/AccOptions.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace dept {

using books::BookRow;
using books::RowKind;

namespace {

QString LinePrice(const BookRow& r, const DeptCellStyle& s) { return books::LineUnitPrice(r, s.base.priceDecimals); }

// The balance's quantity and foreign amount as shown: on the balance's
// side, and in 部门明细账 negated where a credit-normal account stands level.
books::Figures ShownBalance(const BookRow& r, const DeptCellStyle& s) {
  const bool ledgerRow = r.kind == RowKind::Opening || r.kind == RowKind::Line;
  return books::ShownLevelBalance(r, s.creditSideRule && ledgerRow && !r.accountTotal, s.creditNormal);
}

}  // namespace

DeptCellStyle DeptStyleOf(DbConnection& conn, DeptDetailBook book, int quanDecimals, int priceDecimals) {
  DeptCellStyle style;
  style.base = books::StyleOf(conn, quanDecimals, priceDecimals);
  style.creditSideRule = book == DeptDetailBook::ByDept;
  books::LoadAccountsInto(conn, style);
  return style;
}

DeptCellStyle DeptStyleOf(LedgerEnv& env, DeptDetailBook book) {
  DeptCellStyle style;
  style.base = books::StyleOf(env);
  style.creditSideRule = book == DeptDetailBook::ByDept;
  books::LoadAccountsInto(env.Conn(), style);
  return style;
}

QString DeptDetailCell(const BookRow& r, int col, const DeptCellStyle& s) {
  using namespace bmmxz;
  const bool line = r.kind == RowKind::Line;
  const bool opening = r.kind == RowKind::Opening;
  const bool total = books::IsPeriodTotal(r);
  const bool pair = !r.accountTotal;
  const bool named = pair && (line || opening);
  const bool prePrinted = s.prePrintedQuantity && pair;
  const YujMod::RateCurrency currency = s.base.Currency(r.currency);
  const int qd = s.base.quanDecimals;
  auto money = [](Money m) { return YujMod::FormatMoney(m); };
  switch (col) {
    case kPeriod:
      return line || total ? QString::number(r.period) : QString();
    case kMonth:
      return line ? books::TwoDigits(r.date.month()) : total ? books::TwoDigits(r.period) : QString();
    case kDay:
      return line ? books::TwoDigits(r.date.day()) : QString();
    case kVoucher:
      return line ? books::VoucherNoText(r) : QString();
    case kCode:
      return named ? r.account : QString();
    case kName:
      return named ? r.accountName : QString();
    case kNameEngl:
      return named ? s.engNames.value(r.account) : QString();
    case kDeptCode:
      return named ? r.key.value(0) : QString();
    case kDeptName:
      if (r.accountTotal && opening) return books::AccountTotalText();
      return named ? r.keyNames.value(0) : QString();
    case kDigest:
      return books::MarkedDigest(r, s.base);
    case kPrice:
      return line ? LinePrice(r, s) : QString();
    case kRate:
      return line && r.hasForeign && !r.currency.isEmpty() ? YujMod::FormatRate(r.rate, currency) : QString();
    case kDebitQty:
      return books::SideQuantity(r, false, qd);
    case kDebitFc:
      if (prePrinted) return line && r.debit.quantity != 0 ? LinePrice(r, s) : QString();
      return books::SideForeign(r, false);
    case kDebitAmt:
      return books::SideAmount(r, false);
    case kCreditQty:
      return books::SideQuantity(r, true, qd);
    case kCreditFc:
      if (prePrinted) return line && r.debit.quantity == 0 && r.credit.quantity != 0 ? LinePrice(r, s) : QString();
      return books::SideForeign(r, true);
    case kCreditAmt:
      return books::SideAmount(r, true);
    case kDir:
      return r.dir;
    case kBalQty:
      return YujMod::FormatQuan(ShownBalance(r, s).quantity, qd);
    case kBalPrice: {
      if (line || books::IsCarryRow(r)) return {};
      const books::Figures b = ShownBalance(r, s);
      return YujMod::FormatPrice(b.quantity, r.hasForeign ? b.foreign : b.amount, s.base.priceDecimals);
    }
    case kBalFc:
      return money(ShownBalance(r, s).foreign);
    case kBalRate:
      if (prePrinted) return r.dir;
      if (line || books::IsCarryRow(r) || r.currency.isEmpty()) return {};
      if (const auto fixed = books::FixedPeriodRate(r, s.base)) return *fixed;
      return YujMod::CalcRate(r.balance.foreign, r.balance.amount, currency);
    case kBalAmt:
      return money(r.balance.amount);
    default:
      return {};
  }
}

QStringList DeptDetailCells(const BookRow& row, const DeptCellStyle& style) {
  QStringList cells;
  cells.reserve(bmmxz::kColumns);
  for (int c = 0; c < bmmxz::kColumns; ++c) cells << DeptDetailCell(row, c, style);
  return cells;
}

// ---- grid columns ----------------------------------------------------------

mdlBmXm::PrnGridLayout InitBmMxzGrid(const BmMxzGridInput& in) {
  using mdlBmXm::Align;
  QList<books::GridColumnDef> defs{
      {"", 0, Align::Left},
      {"月", 340, Align::Left},
      {"日", 340, Align::Left},
      {"凭证号数", 850, Align::Left},
      {"科目编号", 1100, Align::Left},
      {"科目名称", 2200, Align::Left},
      {"科目名称(E)", 0, Align::Left},
      {"部门编号", 1100, Align::Left},
      {"部门名称", 2200, Align::Left},
      {"摘要", in.digest, Align::Left},
  };
  defs += books::FigureColumnDefs(in);
  QSet<int> hidden{0};
  if (in.funcId == QLatin1String("GL110201")) hidden += {4, 5, 6};
  else if (in.funcId == QLatin1String("GL110202")) hidden += {7, 8};
  else hidden += {4, 5, 6, 7, 8};
  const books::BookFormat format = books::BookFormatOf(in.style.trimmed());
  hidden += books::FormatHiddenFigures(format, bmmxz::kFigures);
  mdlBmXm::PrnGridLayout layout =
      books::LayDetailGrid(defs, hidden, in.saved, books::SavedWidths::UnlessHidden, hidden);
  layout.groups << mdlBmXm::PrnGroup{1, 2, QString::number(in.year) + QStringLiteral("年")};
  books::HeadSides(layout, format, bmmxz::kFigures);
  return layout;
}

}  // namespace dept
