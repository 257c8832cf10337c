// The partner condition form's layout and resolution; see PartnerForm.h.
#include "partner/PartnerForm.h"

#include <QSet>
#include <algorithm>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace partner {

namespace {

// Carries the condition form from book code to typed query. FormSpecOf settles by book kind which
// boxes count, and ResolveQuery asks it again, so that the account, credit-line, analysis and
// balance inputs are dropped where the kind has no such box. List texts start with a code, which
// is cut at the first space. ResolveQuery works on a local query and hands it over only after the
// last check, and it tests ticked accounts against the list AccountRangeItems builds.
QString FirstWord(const QString& text) { return text.trimmed().section(QLatin1Char(' '), 0, 0); }

// Any text but the three named ones means the partner, so the customer and the supplier word both
// end there.
Item DetailOf(const QString& text) {
  if (text == QStringLiteral("科目")) return Item::Account;
  if (text == QStringLiteral("部门")) return Item::Dept;
  if (text == QStringLiteral("项目")) return Item::Project;
  return Item::Partner;
}

// Months count from 1 and the list from 0; a month beyond the list gives an empty text instead of
// failing.
QString MonthText(LedgerEnv& env, int month) { return env.MonthComboItems().value(month - 1).trimmed(); }

}  // namespace

// Starts from the defaults of FormSpec, and each case sets only what differs for its kind. The
// statistic choice changes the result for the department and project books alone.
FormSpec FormSpecOf(int code, bool partnerIsStatistic) {
  const Side side = SideOf(code);
  const QString word = SideWord(side);
  const bool balance = IsBalanceBook(code);
  FormSpec s;
  s.balance = balance;
  s.itemCaption = word;
  s.detailItems = {word};
  switch (KindOf(code)) {
    case BookKind::ByAccount:
      s.item = false;
      break;
    case BookKind::ByPartner:
      s.accounts = false;
      s.detailItems = {QStringLiteral("科目")};
      s.accountRange = true;
      break;
    case BookKind::ThreeColumn:
      s.allAccounts = false;
      s.balance = false;
      // The three-column balance table shows no months; ResolveQuery takes this false as the sign
      // to run from the start month to December.
      s.months = !balance;
      s.secondUpper = true;
      s.detailEnabled = false;
      break;
    case BookKind::ByDept:
      s.itemCaption = QStringLiteral("部门");
      s.itemUpper = s.secondRange = true;
      s.statisticOptions = true;
      s.otherStatistic = QStringLiteral("部门为统计项");
      // The detail is the object that is not the statistic item: with the partner first it is the
      // department, otherwise the partner.
      s.detailItems = {partnerIsStatistic ? QStringLiteral("部门") : word};
      break;
    case BookKind::ByProject:
      s.statisticOptions = true;
      s.otherStatistic = QStringLiteral("项目为统计项");
      s.detailItems = {partnerIsStatistic ? QStringLiteral("项目") : word};
      s.projectClass = true;
      s.projectRange = true;
      break;
    case BookKind::BySalesman:
      s.itemCaption = QStringLiteral("业务员");
      break;
    case BookKind::ByClass:
      s.itemCaption = QStringLiteral("分类");
      // The first entry is also the fallback ResolveQuery takes when the form's detail text is not
      // among those offered.
      s.detailItems = {QStringLiteral("科目"), word};
      break;
    case BookKind::ByDistrict:
      s.itemCaption = QStringLiteral("地区分类");
      s.detailItems = {QStringLiteral("科目"), word};
      break;
    case BookKind::MultiColumn:
      s.allAccounts = false;
      s.balance = false;
      s.detailEnabled = false;
      s.analysis = true;
      break;
  }
  // Tests the code's own balance flag, not s.balance; the three-column kind cleared only the
  // latter, so it has to be excluded by name here.
  s.creditLine = balance && KindOf(code) != BookKind::ThreeColumn;
  return s;
}

QStringList ProjectClassItems(LedgerEnv& env, const QString& accountText) {
  const QString code = FirstWord(accountText);
  QString sql = QStringLiteral("SELECT citem_class, citem_text FROM fitem");
  QVariantList params;
  // An empty account text counts like "全部": no condition is added and every class is listed.
  if (!code.isEmpty() && code != QStringLiteral("全部")) {
    sql += QStringLiteral(" WHERE citem_class = ?");
    params << env.GetKmAttr(code, 19).toString().trimmed();
  }
  QStringList out;
  for (auto rs =
           env.Conn().OpenRecordset(sql + QStringLiteral(" ORDER BY citem_class"), dbOpenForwardOnly, params);
       !rs->Eof(); rs->MoveNext())
    out << rs->Fields(0).toString() + QStringLiteral("  ") + rs->Fields(1).toString();
  return out;
}

QStringList AccountRangeItems(LedgerEnv& env, const QStringList& accounts) {
  // The end accounts of the run of codes the list spans, in one read: a
  // look-up per account cost the server a round trip each, thousands at
  // the opening of the form.
  QString low, high;
  for (const QString& a : accounts) {
    const QString code = FirstWord(a);
    if (code.isEmpty() || code == QStringLiteral("全部")) continue;
    // Codes compare as text, character by character, so a parent such as "1131" sorts before its
    // sub-account "113101" and both fall inside the run.
    if (low.isEmpty() || code < low) low = code;
    if (high.isEmpty() || code > high) high = code;
  }
  if (low.isEmpty()) return {};
  QSet<QString> ends;
  for (auto rs = env.Conn().OpenRecordset(
           QStringLiteral("SELECT ccode FROM code WHERE bend = 1 AND ccode >= ? AND ccode <= ?"),
           dbOpenForwardOnly, {low, high});
       !rs->Eof(); rs->MoveNext())
    ends.insert(rs->Fields(0).toString().trimmed());
  QStringList out;
  // The run can hold end accounts the list lacks: for 1131 and 2131 the read may also bring 1211.
  // Filtering the list itself drops those and keeps its order and full texts.
  for (const QString& a : accounts)
    if (ends.contains(FirstWord(a))) out << a;
  return out;
}

// Books started in period 4 of 2020 give 4 for a login in 2020 and 1 for a login in 2021; a start
// period below 1 also gives 1.
int StartMonth(LedgerEnv& env) {
  const StartDateInfo& start = env.StartDate();
  return start.StartYear == env.LoginDate().Year && start.StartPeriod >= 1 ? start.StartPeriod : 1;
}

// Objects are resolved first, then the project class, then the balance bounds, and the first
// failure returns at once with `out` untouched.
QueryCheck ResolveQuery(LedgerEnv& env, int code, const FormInput& in, PartnerQuery& out) {
  const FormSpec spec = FormSpecOf(code, in.partnerIsStatistic);
  const Side side = SideOf(code);
  const BookKind kind = KindOf(code);
  PartnerQuery q;
  q.code = code;
  // An empty account stands for all accounts, whether "全部" was chosen or the kind has no account
  // box.
  q.account = spec.accounts && in.accountText.trimmed() != QStringLiteral("全部") ? FirstWord(in.accountText)
                                                                                  : QString();
  q.includeUnposted = in.includeUnposted;
  q.creditLine = spec.creditLine && in.creditLine;
  q.amountAnalysis = spec.analysis && in.amountAnalysis;

  // The two levels by kind; the departments and projects may give the
  // first level to the partner.
  const bool optKh = spec.statisticOptions && in.partnerIsStatistic;
  switch (kind) {
    case BookKind::ByAccount:
      q.first = Item::Account;
      break;
    case BookKind::ByDept:
      q.first = optKh ? Item::Partner : Item::Dept;
      break;
    case BookKind::ByProject:
      q.first = optKh ? Item::Partner : Item::Project;
      break;
    case BookKind::BySalesman:
      q.first = Item::Salesman;
      break;
    case BookKind::ByClass:
      q.first = Item::PartnerClass;
      break;
    case BookKind::ByDistrict:
      q.first = Item::District;
      break;
    default:
      q.first = Item::Partner;
  }
  // A detail text left over from another layout is not trusted: in a class book "部门" is not
  // offered, so the first entry, the account, is taken.
  q.second = DetailOf(spec.detailItems.contains(in.detailText) ? in.detailText : spec.detailItems.value(0));
  if (kind == BookKind::ByPartner) q.second = Item::Account;

  // Typed objects resolved to codes; a box that names nothing asks.
  const auto resolve = [&](const QString& typed, int focus, QString& into,
                           const std::function<QString(const QString&)>& lookup) -> QueryCheck {
    into.clear();
    // A blank box is no error; the code stays empty and sets no limit.
    if (typed.trimmed().isEmpty()) return {};
    into = lookup(typed);
    // The focus number tells which box to return to: 1 item, 2 itemUpper, 3 item2, 4 item3.
    if (into.isEmpty()) return {NotFoundText(typed), true, focus};
    return {};
  };
  const auto dw = [&](const QString& t) { return LookupDw(env, side, t); };
  QueryCheck check;
  switch (kind) {
    case BookKind::ByPartner:
    case BookKind::ByProject:
      check = resolve(in.item, 1, q.partner, dw);
      break;
    case BookKind::ThreeColumn:
      if (in.item.trimmed().isEmpty() && in.item3.trimmed().isEmpty())
        return {PartnerRequiredText(side), false, 1};
      check = resolve(in.item, 1, q.partnerFrom, dw);
      if (check.ok()) check = resolve(in.item3, 4, q.partnerTo, dw);
      // One end alone means a single partner, not an open range: "001" below and nothing above
      // gives partner "001" with both ends cleared. With both ends given, partner stays empty and
      // the range holds.
      if (!q.partnerFrom.isEmpty() && q.partnerTo.isEmpty()) q.partner = q.partnerFrom;
      if (q.partnerFrom.isEmpty() && !q.partnerTo.isEmpty()) q.partner = q.partnerTo;
      if (!q.partner.isEmpty()) q.partnerFrom = q.partnerTo = QString();
      break;
    case BookKind::MultiColumn:
      if (in.item.trimmed().isEmpty()) return {PartnerRequiredText(side), false, 1};
      check = resolve(in.item, 1, q.partner, dw);
      break;
    case BookKind::ByDept: {
      const auto bm = [&](const QString& t) { return LookupBm(env, t); };
      check = resolve(in.item, 1, q.deptFrom, bm);
      if (check.ok()) check = resolve(in.itemUpper, 2, q.deptTo, bm);
      if (check.ok()) check = resolve(in.item2, 3, q.partnerFrom, dw);
      if (check.ok()) check = resolve(in.item3, 4, q.partnerTo, dw);
      // Both ends must be filled before they are exchanged. An empty upper end sorts below any
      // code, so without that test "from 005" would turn into "up to 005".
      if (!q.partnerFrom.isEmpty() && !q.partnerTo.isEmpty() && q.partnerTo < q.partnerFrom)
        std::swap(q.partnerFrom, q.partnerTo);
      break;
    }
    case BookKind::BySalesman:
      // A salesman that matches no person leaves the box empty: all salesmen.
      q.salesman = LookupSalesman(env, in.item);
      if (!q.salesman.isEmpty() && !SalesmanHasLines(env, q.salesman)) return {kNoSalesmanDataText};
      break;
    case BookKind::ByClass:
      check =
          resolve(in.item, 1, q.partnerClass, [&](const QString& t) { return LookupDwClass(env, side, t); });
      break;
    case BookKind::ByDistrict:
      check = resolve(in.item, 1, q.district, [&](const QString& t) { return LookupDistrict(env, t); });
      break;
    case BookKind::ByAccount:
      break;
  }
  if (!check.ok()) return check;
  if (kind == BookKind::ByProject) {
    q.projectClass = FirstWord(in.projectClassText);
    if (q.projectClass.isEmpty()) return {kNoProjectText};
    // The filter rows pick the class's projects; none picked leaves the book
    // empty, but the inventory class then keeps all its items.
    if (spec.projectRange && !XmFilter::IsEmpty(in.projectRows)) {
      q.projects = XmFilter::Codes(env.Conn(), q.projectClass, in.projectRows);
      q.projectsRestricted = !q.projects.isEmpty() || q.projectClass != QStringLiteral("ch");
    }
  }
  // The accounts ticked, each one the book's side keeps at the end level.
  if (spec.accountRange) {
    // The list is read again and ticks are compared by their whole text, so one the book no longer
    // offers is dropped silently.
    const QStringList offered = AccountRangeItems(env, AccountItems(env, code));
    for (const QString& a : in.accountRange)
      if (offered.contains(a)) q.accounts << FirstWord(a);
  }

  // Balance range and direction.
  if (spec.balance) {
    check = ParseBound(in.lowerText, q.lower);
    if (check.ok()) check = ParseBound(in.upperText, q.upper);
    if (check.ok()) check = CheckBounds(q.lower, q.upper);
    if (!check.ok()) return check;
    // Both boxes ticked or neither means no direction (0); debit alone gives 1, credit alone 2.
    q.direction = in.debitBalances == in.creditBalances ? 0 : (in.debitBalances ? 1 : 2);
  }

  // Months: the three-column balance table covers the year from the books' start.
  const QString year = QString::number(env.LoginDate().Year).rightJustified(4, QLatin1Char('0'));
  if (spec.months) {
    q.m1 = std::clamp(in.m1, 1, 12);
    // The lower limit is the month just clamped, so the range never runs backwards: 5 to 3 becomes
    // 5 to 5.
    q.m2 = std::clamp(in.m2, q.m1, 12);
    q.periodText = MonthText(env, q.m1) + QLatin1Char('-') + MonthText(env, q.m2);
  } else {
    q.m1 = StartMonth(env);
    q.m2 = 12;
    // With start month 4 in 2020 the text reads "2020.04-2020.12".
    q.periodText = year + QLatin1Char('.') + QString::number(q.m1).rightJustified(2, QLatin1Char('0')) +
                   QLatin1Char('-') + year + QStringLiteral(".12");
  }
  out = q;
  return {};
}

}  // namespace partner
