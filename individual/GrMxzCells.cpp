// The cells and grid columns of the individual detail ledgers; see
// GrMxzCells.h.
#include "individual/GrMxzCells.h"

#include "bookframe/YujMod.h"
#include "outside/AccOptions.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace individual {

using books::BookRow;
using books::RowKind;

namespace {

// A person's (or account's, or month's) subtotal, which names its key.
bool IsKeySubtotal(const BookRow& r) {
  // A Subtotal of groupLevel 1 is left to IsDeptSubtotal, so no row passes both tests.
  return (r.kind == RowKind::Subtotal && r.groupLevel != 1) || r.kind == RowKind::MonthTotal;
}
bool IsDeptSubtotal(const BookRow& r) { return r.kind == RowKind::Subtotal && r.groupLevel == 1; }

// A line's unit price where its account keeps a unit, grouped by thousands.
QString LinePrice(const BookRow& r, const GrCellStyle& s) {
  return r.hasQuantity ? YujMod::GroupedText(books::LineUnitPrice(r, s.base.priceDecimals)) : QString();
}

// A level balance of a line or key subtotal shows in the account's normal
// direction.
bool NegatesLevel(const BookRow& r) { return r.kind == RowKind::Line || IsKeySubtotal(r); }

}  // namespace

GrCellStyle GrStyleOf(DbConnection& conn, GrMxzBook book, int quanDecimals, int priceDecimals, int year) {
  GrCellStyle style;
  style.base = books::StyleOf(conn, quanDecimals, priceDecimals);
  style.fullTotal = book != GrMxzBook::ByPerson;
  // The lambda keeps its own copy of year because the style outlives this call. Both parts are
  // zero-padded: year 2024 and period 3 give "2024.03".
  style.monthText = [year](int period) {
    return QStringLiteral("%1.%2").arg(year, 4, 10, QLatin1Char('0')).arg(period, 2, 10, QLatin1Char('0'));
  };
  books::LoadAccountsInto(conn, style);
  return style;
}

GrCellStyle GrStyleOf(LedgerEnv& env, GrMxzBook book) {
  GrCellStyle style;
  style.base = books::StyleOf(env);
  style.fullTotal = book != GrMxzBook::ByPerson;
  KjqjInfo periods = env.Periods();
  // MonthText is asked with period - 1, so period 1 asks for index 0. The lambda copies periods,
  // since the local is gone once the style is returned.
  style.monthText = [periods](int period) { return periods.MonthText(period - 1); };
  books::LoadAccountsInto(env.Conn(), style);
  return style;
}

// Columns with a case are made in the switch; the remaining figure columns go to FigureCell as an
// offset from kPrice. kYear and kMonth come out empty here and are filled by GrMxzCells for dated
// layouts.
QString GrMxzCell(const BookRow& r, int col, const GrCellStyle& s) {
  using namespace grmxz;
  const bool line = r.kind == RowKind::Line;
  const bool opening = r.kind == RowKind::Opening;
  const bool keyRow = line || opening || IsKeySubtotal(r);
  // Must stand before the switch, whose quantity cases would otherwise give text for a closing
  // total. Testing col >= kPrice first keeps the offset from going negative and leaves the lead
  // columns alone.
  if (r.kind == RowKind::Total && !s.fullTotal && col >= kPrice && books::AmountsOnlyBlank(col - kPrice))
    return {};
  const int qd = s.base.quanDecimals;
  auto quantity = [qd](double q) { return YujMod::GroupedText(YujMod::FormatQuan(q, qd)); };
  switch (col) {
    case kDate:
      if (line) return r.date.toString(QStringLiteral("yyyy.MM.dd"));
      // A style need not carry a monthText, and calling an empty std::function would throw.
      return books::IsPeriodTotal(r) && s.monthText ? s.monthText(r.period) : QString();
    case kVoucher:
      return line ? books::VoucherNoText(r, true) : QString();
    case kCode:
    case kName:
    case kNameEngl:
      // Relies on kCode, kName and kNameEngl following each other in the order of LeadCell's
      // entries from Code on: kNameEngl gives Code + 2. Reordering one enum alone would show the
      // wrong field.
      return books::LeadText(r, books::LeadCell(int(books::LeadCell::Code) + col - kCode), keyRow, s);
    case kDeptCode:
      // key and keyNames hold the department at 0 and the person at 1. A department subtotal shows
      // only the first, and value() gives an empty text where an entry is absent.
      return keyRow || IsDeptSubtotal(r) ? r.key.value(0) : QString();
    case kDeptName:
      return keyRow || IsDeptSubtotal(r) ? r.keyNames.value(0) : QString();
    case kPersonCode:
      return keyRow ? r.key.value(1) : QString();
    case kPersonName:
      return keyRow ? r.keyNames.value(1) : QString();
    case kDigest:
      return books::MarkedDigest(r, s.base);
    case kPrice:
      return line ? LinePrice(r, s) : QString();
    case kDebitQty:
      return opening ? QString() : quantity(r.debit.quantity);
    case kCreditQty:
      return opening ? QString() : quantity(r.credit.quantity);
    case kBalQty: {
      // A line's running quantity is written without thousands.
      const double q = books::ShownLevelBalance(r, NegatesLevel(r), s.creditNormal).quantity;
      return line ? YujMod::FormatQuan(q, qd) : quantity(q);
    }
    case kBalPrice: {
      if (line || books::IsCarryRow(r) || !r.hasQuantity) return {};
      const books::Figures b = books::ShownLevelBalance(r, NegatesLevel(r), s.creditNormal);
      return YujMod::GroupedText(
          YujMod::FormatPrice(b.quantity, r.hasForeign ? b.foreign : b.amount, s.base.priceDecimals));
    }
    default:
      break;
  }
  return col >= kPrice ? books::FigureCell(r, col - kPrice, s, NegatesLevel(r)) : QString();
}

QStringList GrMxzCells(const BookRow& row, const GrCellStyle& style) {
  using namespace grmxz;
  QStringList cells = books::RowCells(kColumns, [&](int c) { return GrMxzCell(row, c, style); });
  // An undated style ends here, so `priced` has no effect unless `dated` is set too.
  if (!style.dated) return cells;
  const bool line = row.kind == RowKind::Line;
  // Not the keyRow of GrMxzCell: this one adds the year total and leaves out lines and opening
  // rows. Department subtotals and the closing total match neither branch below and keep their
  // cells.
  const bool keyRow = IsKeySubtotal(row) || row.kind == RowKind::YearTotal;
  if (line) {
    cells[kYear] = row.date.toString(QStringLiteral("yyyy.MM.dd"));
    cells[kMonth] = books::TwoDigits(row.date.month());
    cells[kDate] = books::TwoDigits(row.date.day());
  } else if (keyRow) {
    cells[kYear] = books::IsPeriodTotal(row) && style.monthText ? style.monthText(row.period) : QString();
    cells[kMonth] = books::TwoDigits(row.period);
    // GrMxzCell put a period total's month text here; it now stands in cell 0, so leaving it would
    // print it twice.
    cells[kDate].clear();
  }
  if (!style.priced) return cells;
  if (line) {
    auto price = [&](const books::Figures& side) {
      // A side without quantity has no unit price, so its cell stays blank instead of being worked
      // out from a zero quantity.
      return side.quantity == 0
                 ? QString()
                 : YujMod::GroupedText(YujMod::FormatPrice(
                       side.quantity, row.hasForeign ? side.foreign : side.amount, style.base.priceDecimals));
    };
    cells[kDebitFc] = price(row.debit);
    cells[kCreditFc] = price(row.credit);
  } else if (keyRow) {
    cells[kDebitFc].clear();
    cells[kCreditFc].clear();
  }
  if (line || keyRow || row.kind == RowKind::Opening) cells[kBalRate] = row.dir;
  return cells;
}

// ---- grid columns ----------------------------------------------------------

mdlBmXm::PrnGridLayout InitGrMxzGrid(const GrMxzGridInput& in) {
  using mdlBmXm::Align;
  using namespace grmxz;
  const bool byAccount = in.book == GrMxzBook::ByAccount;
  const int deptWidth = byAccount ? 1100 : in.book == GrMxzBook::ByDept ? 850 : 2200;
  const int personWidth = byAccount ? 850 : 1100;
  // The position in this list is the column number, so the entries must keep the order of enum Col
  // from kYear to kDigest. Both account name columns carry the same caption.
  const QList<books::GridColumnDef> lead{
      {"年", 0, Align::Left},
      {"月", 0, Align::Left},
      {"日期", 1120, Align::Left},
      {"凭证号数", 850, Align::Left},
      {"科目编码", 1800, Align::Left},
      {"科目名称", 1800, Align::Left},
      {"科目名称", 1800, Align::Left},
      {"部门编码", deptWidth, Align::Left},
      {"部门名称", deptWidth, Align::Left},
      {"个人编码", personWidth, Align::Left},
      {"个人名称", personWidth, Align::Left},
      {"摘要", in.digest, Align::Left},
  };
  // These two start hidden for every book; only the dated print layouts put text in them.
  QSet<int> hidden{kYear, kMonth};
  switch (in.book) {
    case GrMxzBook::ByAccount:
      hidden += {kCode, kName, kNameEngl};
      break;
    case GrMxzBook::ByDept:
      hidden += {kCode, kName, kNameEngl, kDeptCode, kDeptName};
      break;
    case GrMxzBook::ByPerson:
      hidden += {kDeptCode, kDeptName, kPersonCode, kPersonName, in.chinese ? kNameEngl : kName};
      break;
    case GrMxzBook::ThreeColumn:
      hidden += {kCode, kName, kNameEngl, kDeptCode, kDeptName, kPersonCode, kPersonName};
      break;
  }
  // The saved widths hold for hidden columns too; 年 and 月 stay as laid.
  const QSet<int> locked{kYear, kMonth};
  return books::LayFiguredGrid(lead, in, hidden, in.style, in.saved, books::SavedWidths::OverHidden, &locked);
}

}  // namespace individual
