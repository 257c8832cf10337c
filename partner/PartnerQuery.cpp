// The partner query, its checks and look-ups; see PartnerQuery.h.
#include "partner/PartnerQuery.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "partner/PartnerMulti.h"

namespace partner {

namespace {

// The code of the first row of `sql` whose code or name equals the text.
QString FirstCode(LedgerEnv& env, const QString& sql, const QString& text) {
  // Trimming comes first, so a text of spaces counts as empty and gives "" without a query;
  // otherwise it could match a record whose name is blank.
  const QString t = text.trimmed();
  if (t.isEmpty()) return {};
  // Each statement passed in must hold exactly two markers, the code test and the name test,
  // because the same text is bound twice. Only the first row is read, so the statement's ORDER BY
  // decides between several matches.
  auto rs = env.Conn().OpenRecordset(sql, dbOpenForwardOnly, {t, t});
  return rs->Eof() ? QString() : rs->Fields(0).toString();
}

}  // namespace

// The bound is cleared before anything else, so neither a blank nor a refused text leaves an
// earlier amount behind. An empty `out` therefore has two meanings, and the caller tells them
// apart by ok(): true for no bound, false for a text that is not a number.
QueryCheck ParseBound(const QString& text, std::optional<Money>& out) {
  out.reset();
  const QString t = text.trimmed();
  if (t.isEmpty()) return {};
  bool ok = false;
  const Money m = Money::Parse(t, &ok);
  if (!ok) return {QStringLiteral("余额必须输入数字！")};
  out = m;
  return {};
}

// A range open at one end passes, since there is nothing to compare. The test is strict: 100 to
// 100 passes and can be used to ask for one exact amount, while 100 to 99 is refused.
QueryCheck CheckBounds(const std::optional<Money>& lower, const std::optional<Money>& upper) {
  if (lower && upper && *upper < *lower) return {QStringLiteral("余额区间输入错误，后者必须大于前者！")};
  return {};
}

QString PartnerRequiredText(Side side) {
  return QStringLiteral("必须输入") + SideWord(side) + QStringLiteral("条件才能查询！");
}

QString NotFoundText(const QString& typed) {
  return QStringLiteral("未找到名称为'") + typed + QStringLiteral("'的查询对象，输入其它条件查询吗？");
}

// Code and name matches rank equally and the lowest code wins. If "002" is both the code of
// partner 002 and the short name of partner 001, the result is "001".
QString LookupDw(LedgerEnv& env, Side side, const QString& text) {
  return side == Side::Customer
             ? FirstCode(env,
                         QStringLiteral("SELECT cCusCode FROM Customer WHERE cCusCode = ? OR cCusAbbName = ? "
                                        "ORDER BY cCusCode"),
                         text)
             : FirstCode(env,
                         QStringLiteral("SELECT cVenCode FROM Vendor WHERE cVenCode = ? OR cVenAbbName = ? "
                                        "ORDER BY cVenCode"),
                         text);
}

QString DwName(LedgerEnv& env, Side side, const QString& code) {
  // An empty code means no partner is chosen, so the database is not asked.
  if (code.isEmpty()) return {};
  const QString sql = side == Side::Customer
                          ? QStringLiteral("SELECT cCusAbbName FROM Customer WHERE cCusCode = ?")
                          : QStringLiteral("SELECT cVenAbbName FROM Vendor WHERE cVenCode = ?");
  return env.Conn().Scalar(sql, {code}).toString();
}

QString LookupDwClass(LedgerEnv& env, Side side, const QString& text) {
  return side == Side::Customer
             ? FirstCode(env,
                         QStringLiteral("SELECT cCCCode FROM CustomerClass WHERE cCCCode = ? OR cCCName = ?"),
                         text)
             : FirstCode(env,
                         QStringLiteral("SELECT cVCCode FROM VendorClass WHERE cVCCode = ? OR cVCName = ?"),
                         text);
}

QString LookupDistrict(LedgerEnv& env, const QString& text) {
  return FirstCode(env, QStringLiteral("SELECT cDCCode FROM DistrictClass WHERE cDCCode = ? OR cDCName = ?"),
                   text);
}

// Departments are found by the environment, not by a statement here, so the trimming and the blank
// test that FirstCode does for the other look-ups are repeated.
QString LookupBm(LedgerEnv& env, const QString& text) {
  const QString t = text.trimmed();
  return t.isEmpty() ? QString() : env.FindBm(t, 0);
}

QString LookupSalesman(LedgerEnv& env, const QString& text) {
  return FirstCode(env,
                   QStringLiteral("SELECT cPersonCode FROM Person WHERE cPersonCode = ? OR cPersonName = ? "
                                  "ORDER BY cPersonCode"),
                   text);
}

bool SalesmanHasLines(LedgerEnv& env, const QString& personCode) {
  // The null test has to be written out, because in SQL a null iflag is never equal to 2 and those
  // lines would drop out. A line with another value, such as 1, does not count.
  return env.Conn().Exists(
      QStringLiteral("SELECT 1 FROM GL_accvouch WHERE cname = ? AND (iflag IS NULL OR iflag = 2)"),
      {personCode});
}

QStringList ItemEntries(LedgerEnv& env, int code, const QString& lower, const QString& upper) {
  const bool cus = SideOf(code) == Side::Customer;
  QString sql;
  QVariantList params;
  switch (KindOf(code)) {
    case BookKind::ByPartner:
    case BookKind::ThreeColumn:
    case BookKind::MultiColumn:
      // The condition 1=1 is always true and lets each bound follow as an AND clause, whether one,
      // both or none is given. Markers and values are added in the same order: with only an upper
      // code there is one marker and one value.
      sql = cus ? QStringLiteral("SELECT cCusCode, cCusAbbName FROM Customer WHERE 1=1")
                : QStringLiteral("SELECT cVenCode, cVenAbbName FROM Vendor WHERE 1=1");
      if (!lower.isEmpty()) {
        sql += cus ? QStringLiteral(" AND cCusCode >= ?") : QStringLiteral(" AND cVenCode >= ?");
        params << lower;
      }
      if (!upper.isEmpty()) {
        sql += cus ? QStringLiteral(" AND cCusCode <= ?") : QStringLiteral(" AND cVenCode <= ?");
        params << upper;
      }
      sql += QStringLiteral(" ORDER BY 1, 2");
      break;
    // The list comes from the voucher lines, so a salesman without lines is not offered. The left
    // join keeps a code that has no Person record, with an empty name.
    case BookKind::BySalesman:
      // The lines keep the salesman's person code.
      sql = QStringLiteral(
          "SELECT DISTINCT v.cname, p.cPersonName FROM GL_accvouch v LEFT JOIN Person p ON p.cPersonCode = "
          "v.cname "
          "WHERE v.cname <> '' AND v.cname IS NOT NULL ORDER BY 1, 2");
      break;
    case BookKind::ByClass:
      sql = cus ? QStringLiteral("SELECT cCCCode, cCCName FROM CustomerClass ORDER BY 1, 2")
                : QStringLiteral("SELECT cVCCode, cVCName FROM VendorClass ORDER BY 1, 2");
      break;
    case BookKind::ByDistrict:
      sql = QStringLiteral("SELECT cDCCode, cDCName FROM DistrictClass ORDER BY 1, 2");
      break;
    default:
      // Leaves before the recordset is opened, as there is no statement to run for these kinds.
      return {};
  }
  QStringList out;
  for (auto rs = env.Conn().OpenRecordset(sql, dbOpenForwardOnly, params); !rs->Eof(); rs->MoveNext())
    out << rs->Fields(0).toString() + QStringLiteral("  ") + rs->Fields(1).toString();
  return out;
}

// These are the same three kinds that list partners in ItemEntries; a new one-partner kind has to
// be added in both places.
bool ItemListHasAll(int code) {
  const BookKind k = KindOf(code);
  return k != BookKind::ByPartner && k != BookKind::ThreeColumn && k != BookKind::MultiColumn;
}

QString ItemOf(const PartnerQuery& q) {
  switch (q.kind()) {
    case BookKind::BySalesman:
      return q.salesman;
    case BookKind::ByClass:
      return q.partnerClass;
    case BookKind::ByDistrict:
      return q.district;
    default:
      return q.partner;
  }
}

// Writes the field that ItemOf reads for the same kind, so the two switches must stay in step. The
// other filters of the query are left as they are.
void SetItem(PartnerQuery& q, const QString& code) {
  switch (q.kind()) {
    case BookKind::BySalesman:
      q.salesman = code;
      break;
    case BookKind::ByClass:
      q.partnerClass = code;
      break;
    case BookKind::ByDistrict:
      q.district = code;
      break;
    default:
      q.partner = code;
  }
}

QStringList AccountItems(LedgerEnv& env, int code) {
  const bool cus = SideOf(code) == Side::Customer;
  if (KindOf(code) == BookKind::MultiColumn) return MultiParentAccounts(env, SideOf(code));
  // The side gives the starting number, and the department or project kind replaces it. A customer
  // project book starts with 15 and asks for 20; a supplier book by partner stays at 16.
  int kind = cus ? 15 : 16;
  if (KindOf(code) == BookKind::ByDept) kind = cus ? 23 : 24;
  if (KindOf(code) == BookKind::ByProject) kind = cus ? 20 : 21;
  return env.KmComboItems(kind);
}

}  // namespace partner
