// The cells and grid columns of the project detail ledgers; see
// XmMxzCells.h.
#include "project/XmMxzCells.h"

#include <QSet>

#include "books/KeyTotals.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"

namespace project {

using books::BookRow;
using books::RowKind;

namespace {

// The department ledgers' column of a project column, -1 for none: the
// project grid has the department pair empty and the project pair and the
// second digest inserted before the digest.
int DeptColumnOf(int col) {
  using namespace xmmxz;
  if (col <= kNameEngl) return col;
  if (col == kDigest) return dept::bmmxz::kDigest;
  if (col >= kPrice) return col - 3;
  return -1;
}

void Tune(XmCellStyle& s, XmMxzBook book) {
  // 项目明细账 names its accounts and shows a level balance of a
  // credit-normal account with its quantity and foreign amount negated.
  s.cells.creditSideRule = book == XmMxzBook::ByProject;
  s.amountsOnlyTotal = book == XmMxzBook::ByProject;
}

}  // namespace

XmCellStyle XmStyleOf(LedgerEnv& env, XmMxzBook book) {
  XmCellStyle s;
  s.cells = dept::DeptStyleOf(env, dept::DeptDetailBook::ThreeColumn);
  Tune(s, book);
  return s;
}

XmCellStyle XmStyleOf(DbConnection& conn, XmMxzBook book, int quanDecimals, int priceDecimals) {
  XmCellStyle s;
  s.cells = dept::DeptStyleOf(conn, dept::DeptDetailBook::ThreeColumn, quanDecimals, priceDecimals);
  Tune(s, book);
  return s;
}

QString XmMxzCell(const BookRow& r, int col, const dept::DeptCellStyle& cells, bool amountsOnlyTotal) {
  using namespace xmmxz;
  const bool named = !r.accountTotal && (r.kind == RowKind::Line || r.kind == RowKind::Opening);
  if (amountsOnlyTotal && r.kind == RowKind::Total && col >= kPrice && books::AmountsOnlyBlank(col - kPrice))
    return {};
  switch (col) {
    case kItemCode:
      return named ? r.key.value(1) : QString();
    case kItemName:
      if (r.accountTotal && r.kind == RowKind::Opening) return books::AccountTotalText();
      return named ? r.keyNames.value(1) : QString();
    case kDigest2:
      // The second digest leaves out what the openings and a pair's
      // year-to-date rows say.
      if (r.kind == RowKind::Opening || (!r.accountTotal && r.kind == RowKind::YearTotal)) return {};
      return dept::DeptDetailCell(r, dept::bmmxz::kDigest, cells);
    default:
      break;
  }
  const int d = DeptColumnOf(col);
  return d < 0 ? QString() : dept::DeptDetailCell(r, d, cells);
}

QStringList XmMxzCells(const BookRow& row, const XmCellStyle& style) {
  return books::RowCells(xmmxz::kColumns, [&](int c) { return XmMxzCell(row, c, style); });
}

// ---- grid columns ----------------------------------------------------------

mdlBmXm::PrnGridLayout InitXmMxzGrid(const XmMxzGridInput& in) {
  using namespace xmmxz;
  using mdlBmXm::Align;
  QList<books::GridColumnDef> lead = books::DatedLead("科目编码");
  lead.append({{"部门编码", 0, Align::Left},
               {"部门名称", 0, Align::Left},
               {"项目编码", 1100, Align::Left},
               {"项目名称", 2200, Align::Left},
               {"摘要", in.digest, Align::Left},
               {"摘要", 0, Align::Left}});
  QSet<int> hidden{kPeriod, kNameEngl, kDeptCode, kDeptName, kDigest2};
  switch (in.book) {
    case XmMxzBook::ByProject: hidden += {kItemCode, kItemName}; break;
    case XmMxzBook::ByAccount:
    case XmMxzBook::Category: hidden += {kCode, kName}; break;
    case XmMxzBook::ThreeColumn:
    case XmMxzBook::Batch: hidden += {kCode, kName, kItemCode, kItemName}; break;
  }
  mdlBmXm::PrnGridLayout layout =
      books::LayFiguredGrid(lead, in, hidden, in.style, in.saved, books::SavedWidths::PositiveUnlessHidden);
  books::HeadYear(layout, in.year);
  return layout;
}

}  // namespace project
