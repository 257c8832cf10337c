// The department-project detail ledger's runs and cells; see XmBmMxz.h.
#include "project/XmBmMxz.h"

#include <QSet>

#include "bookframe/YujMod.h"
#include "books/BookEngine.h"
#include "books/DigestTails.h"
#include "books/KeyTotals.h"
#include "books/KeyedDetail.h"
#include "books/KeyedDetailCells.h"
#include "books/KeyedGeneralCheck.h"
#include "outside/CondFields.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace project {

using books::AuxItem;
using books::BookRow;
using books::RowKind;

namespace {

XmBmMxzCheck Refuse(const QString& message, int focus) {
  return books::Refused<XmBmMxzCheck>(message, focus);
}

}  // namespace

// The department is checked first because saving a condition needs it too; with forSave the class,
// the account and its data go unchecked. A refusal is returned in place of the partly filled
// `out`.
XmBmMxzCheck CheckXmBmMxz(LedgerEnv& env, const QString& itemClass, const QString& accountText,
                          const QString& deptText, int m1, int m2, bool include, bool forSave) {
  XmBmMxzCheck out;
  const QString text = deptText.trimmed();
  if (!text.isEmpty()) {
    // Argument 0 turns a code or name into the code, and argument 1 below fetches the name for
    // that code.
    out.query.dept = env.FindBm(text, 0);
    if (out.query.dept.isEmpty()) return Refuse(QStringLiteral("部门输入有误，请重输!"), 1);
    out.deptName = env.FindBm(out.query.dept, 1);
  }
  out.query.itemClass = itemClass;
  // Keeps the code of a "code name" entry: "1122 Receivables" gives "1122".
  out.query.account = accountText.trimmed().section(QLatin1Char(' '), 0, 0);
  out.query.m1 = m1;
  // A last month before the first is raised to it: 5 to 3 becomes 5 to 5.
  out.query.m2 = std::max(m1, m2);
  out.query.includeUnposted = include;
  if (forSave) return out;
  if (itemClass.isEmpty()) return Refuse(QStringLiteral("项目大类不能为空."), 2);
  if (out.query.account.isEmpty()) return Refuse(QStringLiteral("没有所选科目!"), 3);
  // Here -1 is the answer that lets the account through. The question is put for the account and
  // the unposted choice, without class, department or periods.
  if (env.HasData(QStringLiteral("ccode"), 1, include, {out.query.account}) != -1)
    return Refuse(QStringLiteral("此科目无发生!请重选科目."), 3);
  return out;
}

namespace {
// The window takes any include text but "0" as ticked.
const CondField<XmBmMxzSaved> kXmBmMxzFields[] = {
    {1, "=", &XmBmMxzSaved::itemClass}, {2, "like", &XmBmMxzSaved::account},
    {3, "like", &XmBmMxzSaved::dept},   {4, ">=", &XmBmMxzSaved::month1},
    {5, "<=", &XmBmMxzSaved::month2},   {6, nullptr, &XmBmMxzSaved::include, nullptr, kCondOneZeroUnlessOff}};
}  // namespace

// The months are stored as the texts passed in, not from q.m1 and q.m2, so the raising of the last
// month does not reach them. The chosen projects are not among these entries.
QList<CondItem> XmBmMxzItems(const XmBmMxzQuery& q, const QString& m1Text, const QString& m2Text) {
  XmBmMxzSaved s;
  s.itemClass = q.itemClass;
  s.account = q.account;
  s.dept = q.dept;
  s.month1 = m1Text;
  s.month2 = m2Text;
  s.include = q.includeUnposted;
  return CondItems(kXmBmMxzFields, s);
}

XmBmMxzSaved XmBmMxzFromItems(const QList<CondItem>& items) {
  XmBmMxzSaved s;
  // Reads through the same table that XmBmMxzItems writes with, so a changed entry number applies
  // to both directions.
  s.rest = FromCondItems(kXmBmMxzFields, items, s);
  return s;
}

books::BookCondition XmBmMxzCondition(DbConnection& conn, const XmBmMxzQuery& q, XmBmView view) {
  const bool byDept = view == XmBmView::ByDept;
  // The order of the key makes the view: its first item is the outer group and its second the
  // inner one. The cells and the project filter rely on these positions.
  books::BookCondition c = books::KeyedCondition(byDept ? std::vector<AuxItem>{AuxItem::Dept, AuxItem::Item}
                                                        : std::vector<AuxItem>{AuxItem::Item, AuxItem::Dept},
                                                 q.m1, q.m2, q.includeUnposted);
  // The subtotals come from the nested stage that RunXmBmMxz puts behind the engine, so the
  // engine's own month and year totals are off.
  c.monthTotals = c.yearTotals = false;
  c.lines.itemClass = q.itemClass;
  c.lines.presence = {{AuxItem::Person, false}};
  books::OneAccountLedger(conn, q.account, c);
  // An upper-level department's sub-departments' lines and balances make
  // one group under its code.
  if (!q.dept.isEmpty() && books::LinesOfDept(conn, q.dept, c))
    c.keyAs = byDept ? QStringList{q.dept, QString()} : QStringList{QString(), q.dept};
  return c;
}

namespace {

// Passes on the ledgers of the chosen projects only (the project is the
// key's item at `at`), so that the subtotal stage after it sums them alone.
class ChosenItemsSink : public books::BookSink {
 public:
  // The chosen codes are copied into a set, but the next stage is held by reference and must
  // outlive this one.
  ChosenItemsSink(books::BookSink& next, const QStringList& items, int at)
      : next_(next), items_(items.begin(), items.end()), at_(at) {}
  void Begin() override { next_.Begin(); }
  void Start(const books::LedgerStart& start) override {
    if (Chosen(start.ledger)) next_.Start(start);
  }
  // A row left out answers true without reaching the next stage; a chosen row gives back that
  // stage's own answer.
  bool Row(const BookRow& row) override { return !Chosen(row) || next_.Row(row); }
  void Finish(const books::BookResult& result) override { next_.Finish(result); }

 private:
  bool Chosen(const BookRow& row) const { return items_.contains(row.key.value(at_)); }
  books::BookSink& next_;
  QSet<QString> items_;
  int at_;
};

}  // namespace

// Rows pass from the engine through the project filter, if there is one, to the subtotal stage and
// on to `sink`. With projects A at 100 and B at 50 in one department and only A chosen, the
// department's subtotal is 100, because B is dropped before the summing.
books::BookResult RunXmBmMxz(DbConnection& conn, const XmBmMxzQuery& q, XmBmView view, books::BookSink& sink,
                             const std::function<bool(qint64 rows)>& progress) {
  books::BookCondition c;
  try {
    c = XmBmMxzCondition(conn, q, view);
  } catch (const DbError& e) {
    // An error while the condition is built is reported through the sink as a failed run instead
    // of being thrown on to the caller.
    return books::FailRun(sink, e.Text());
  }
  books::NestedSubtotalSink nested(sink, c);
  if (q.items.isEmpty()) return books::RunBook(conn, c, nested, progress);
  // The project is the second key item by department and the first by project, hence 1 or 0.
  ChosenItemsSink chosen(nested, q.items, view == XmBmView::ByDept ? 1 : 0);
  return books::RunBook(conn, c, chosen, progress);
}

namespace {

// The project view composes its summaries without the book's options.
std::shared_ptr<const books::DigestTails> ProjectViewTails(LedgerEnv& env) {
  using T = books::DigestTails;
  // Everything starts switched off; what is not named below stays off.
  T::Options on{};
  for (int item : {T::kDept, T::kCus, T::kSup, T::kSettle, T::kBillNo, T::kBillDate, T::kSalesman})
    on[static_cast<size_t>(item)] = true;
  // Relies on the ten free items following kDefine1 without a gap.
  for (int n = 0; n < 10; ++n) on[static_cast<size_t>(T::kDefine1 + n)] = true;
  return T::WithOptions(env, on);
}

}  // namespace

XmBmCellStyle XmBmStyleOf(LedgerEnv& env, XmBmView view) {
  XmBmCellStyle style;
  style.base = books::StyleOf(env);
  style.view = view;
  // Set after the base, since assigning the whole base would overwrite the tails.
  style.base.tails =
      view == XmBmView::ByDept ? books::DigestTails::ForBook(env, kXmBmMxzDigestBook) : ProjectViewTails(env);
  books::LoadAccountsInto(env.Conn(), style);
  return style;
}

XmBmCellStyle XmBmStyleOf(DbConnection& conn, XmBmView view, int quanDecimals, int priceDecimals) {
  XmBmCellStyle style;
  style.base = books::StyleOf(conn, quanDecimals, priceDecimals);
  style.view = view;
  books::LoadAccountsInto(conn, style);
  return style;
}

// A line or opening shows codes and names of both groups, and so does an inner subtotal. An outer
// subtotal shows the outer name alone, and a subtotal of any other level shows none of them.
QString XmBmMxzCell(const BookRow& r, int col, const XmBmCellStyle& s) {
  using namespace xmbm;
  const bool line = r.kind == RowKind::Line;
  const bool opening = r.kind == RowKind::Opening;
  const bool sub = r.kind == RowKind::Subtotal;
  const bool inner = sub && r.groupLevel == 2;
  const bool outer = sub && r.groupLevel == 1;
  const bool pair = line || opening;
  switch (col) {
    case kPeriod:
      return line ? QString::number(r.period) : QString();
    case kMonth:
      return line ? books::TwoDigits(r.date.month()) : QString();
    case kDay:
    case kVoucher:
    case kCode:
    case kName:
      // Columns kDay to kName must stay in step with LeadCell: kDay is 2, so kVoucher, which is 3,
      // asks for lead cell 1.
      return books::LeadText(r, books::LeadCell(col - kDay), pair, s);
    case kNameEngl:
      // The project view's lines leave it empty.
      return books::LeadText(r, books::LeadCell::NameEngl, opening || (line && s.view == XmBmView::ByDept),
                             s);
    case kOuterCode:
      return pair || inner ? r.key.value(0) : QString();
    case kOuterName:
      return pair || inner || outer ? r.keyNames.value(0) : QString();
    case kInnerCode:
      return pair || inner ? r.key.value(1) : QString();
    case kInnerName:
      return pair || inner ? r.keyNames.value(1) : QString();
    case kDigest:
      return books::MarkedDigest(r, s.base);
    case kDigest2:
      // An inner subtotal names its outer group here.
      return inner ? r.groupLabel : books::MarkedDigest(r, s.base);
    case kBalPrice:
      // Without a quantity there is no unit price, so the cell stays empty. A row with foreign
      // currency is priced in that currency.
      if (line || r.balance.quantity == 0) return {};
      return YujMod::FormatPrice(r.balance.quantity, r.hasForeign ? r.balance.foreign : r.balance.amount,
                                 s.base.priceDecimals);
    case kBalRate:
      // The rate the balance itself states; a sum row knows no period whose
      // fixed rate it could name.
      if (line || r.currency.isEmpty()) return {};
      return YujMod::CalcRate(r.balance.foreign, r.balance.amount, s.base.Currency(r.currency));
    default:
      break;
  }
  // Figures count from kPrice, which is figure 0. The balance price and rate are dealt with above
  // and do not get here.
  return col >= kPrice ? books::FigureCell(r, col - kPrice, s, false) : QString();
}

QStringList XmBmMxzCells(const BookRow& row, const XmBmCellStyle& style) {
  return books::RowCells(xmbm::kColumns, [&](int c) { return XmBmMxzCell(row, c, style); });
}

bool XmBmColumnHidden(books::BookFormat format, int col) {
  // The group codes 7 and 9 are hidden while the names beside them, 8 and 10, stay visible.
  if (col == 0 || (col >= 4 && col <= 7) || col == 9 || col == 12) return true;
  return books::FormatHiddenFigures(format, xmbm::kFigures).contains(col);
}

bool XmBmColumnResizable(XmBmView view, books::BookFormat format, int col) {
  if (col <= 3 || XmBmColumnHidden(format, col)) return false;
  // Only the project view locks the direction column; by department the same column can be resized
  // when the format shows it.
  return !(view == XmBmView::ByItem && col == xmbm::kDir);
}

}  // namespace project
