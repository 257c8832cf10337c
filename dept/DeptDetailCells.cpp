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

// The style from a connection alone, with the decimals handed in where the other overload takes
// them from the environment. Only ByDept turns creditSideRule on. prePrintedQuantity is not
// touched here and stays false, so a print on pre-printed paper has to set it on the returned
// style before asking for cells.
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
  // Account and department texts show on opening and line rows of a pair. Period totals, carry
  // rows and account totals leave them blank.
  const bool named = pair && (line || opening);
  const bool prePrinted = s.prePrintedQuantity && pair;
  switch (col) {
    case kPeriod:
      return line || total ? QString::number(r.period) : QString();
    case kMonth:
      return line ? books::TwoDigits(r.date.month()) : total ? books::TwoDigits(r.period) : QString();
    case kDay:
    case kVoucher:
    case kCode:
    case kName:
    case kNameEngl:
      // The column's distance from kDay is cast to a LeadCell (kCode gives 2), so kDay to
      // kNameEngl must stay in the order of that enum.
      return books::LeadText(r, books::LeadCell(col - kDay), named, s);
    case kDeptCode:
      return named ? r.key.value(0) : QString();
    case kDeptName:
      if (r.accountTotal && opening) return books::AccountTotalText();
      return named ? r.keyNames.value(0) : QString();
    case kDigest:
      return books::MarkedDigest(r, s.base);
    case kDebitFc:
      if (prePrinted)
        return line && r.debit.quantity != 0 ? books::LineUnitPrice(r, s.base.priceDecimals) : QString();
      break;
    case kCreditFc:
      // A line with a quantity on both sides shows its price once: with debit 3 and credit 2 the
      // debit cell has it and this one stays blank.
      if (prePrinted)
        return line && r.debit.quantity == 0 && r.credit.quantity != 0
                   ? books::LineUnitPrice(r, s.base.priceDecimals)
                   : QString();
      break;
    case kBalRate:
      if (prePrinted) return r.dir;
      break;
    default:
      break;
  }
  // The balance shows on its side, and in 部门明细账 negated where a
  // credit-normal account stands level on an opening or a line.
  const bool negateLevel = s.creditSideRule && (line || opening) && pair;
  // The three pre-printed cases reach this return when that paper is off, and then show their
  // ordinary figure.
  return col >= kPrice ? books::FigureCell(r, col - kPrice, s, negateLevel) : QString();
}

QStringList DeptDetailCells(const BookRow& row, const DeptCellStyle& style) {
  return books::RowCells(bmmxz::kColumns, [&](int c) { return DeptDetailCell(row, c, style); });
}

// ---- grid columns ----------------------------------------------------------

mdlBmXm::PrnGridLayout InitBmMxzGrid(const BmMxzGridInput& in) {
  using mdlBmXm::Align;
  QList<books::GridColumnDef> lead = books::DatedLead("科目编号");
  // These follow the dated lead as columns 7, 8 and 9, the places of kDeptCode, kDeptName and
  // kDigest; another order would put cells under the wrong heading.
  lead.append(
      {{"部门编号", 1100, Align::Left}, {"部门名称", 2200, Align::Left}, {"摘要", in.digest, Align::Left}});
  // The period column is filled by DeptDetailCell but hidden in every book. Below, 4 to 6 are the
  // account columns and 7 and 8 the department's.
  QSet<int> hidden{0};
  if (in.funcId == QLatin1String("GL110201")) hidden += {4, 5, 6};
  else if (in.funcId == QLatin1String("GL110202")) hidden += {7, 8};
  else
    hidden += {4, 5, 6, 7, 8};
  mdlBmXm::PrnGridLayout layout =
      books::LayFiguredGrid(lead, in, hidden, in.style, in.saved, books::SavedWidths::UnlessHidden);
  books::HeadYear(layout, in.year);
  return layout;
}

}  // namespace dept
