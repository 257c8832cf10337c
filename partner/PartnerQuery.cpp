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
  const QString t = text.trimmed();
  if (t.isEmpty()) return {};
  auto rs = env.Conn().OpenRecordset(sql, dbOpenForwardOnly, {t, t});
  return rs->Eof() ? QString() : rs->Fields(0).toString();
}

}  // namespace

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
  return env.Conn().Exists(
      QStringLiteral("SELECT 1 FROM GL_accvouch WHERE cname = ? AND (iflag IS NULL OR iflag = 2)"),
      {personCode});
}

QStringList AccountItems(LedgerEnv& env, int code) {
  const bool cus = SideOf(code) == Side::Customer;
  if (KindOf(code) == BookKind::MultiColumn) return MultiParentAccounts(env, SideOf(code));
  int kind = cus ? 15 : 16;
  if (KindOf(code) == BookKind::ByDept) kind = cus ? 23 : 24;
  if (KindOf(code) == BookKind::ByProject) kind = cus ? 20 : 21;
  return env.KmComboItems(kind);
}

}  // namespace partner
