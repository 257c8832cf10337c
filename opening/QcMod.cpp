// Shared opening rules; see QcMod.h.
#include "opening/QcMod.h"

#include "outside/LedgerEnv.h"

namespace Qc {

// Holds the pure rules by which balances, directions, auxiliary kinds and voucher numbers are
// turned into texts and back. Values signed on the debit side are the common ground:
// DirOfDebitSigned writes such a sign as a pair of texts, and SideOf reads it back as a factor.
// Nothing here keeps state between calls.
DirPair DirOfDebitSigned(qint64 units) {
  if (units > 0) return {QStringLiteral("借"), QStringLiteral("Dr")};
  if (units < 0) return {QStringLiteral("贷"), QStringLiteral("Cr")};
  return {QStringLiteral("平"), QStringLiteral("-")};
}

DirPair DirSql(Money& value, bool bproperty) {
  // The sign is taken before Abs removes it: 500 on a credit account becomes -500, so the pair is
  // 贷/Cr and value stays 500.
  const qint64 debitSigned = bproperty ? value.Units() : -value.Units();
  value = value.Abs();
  return DirOfDebitSigned(debitSigned);
}

int SideOf(const QString& text) {
  const QString t = text.trimmed();
  return t == QStringLiteral("贷") || t == QStringLiteral("Cr") ? -1 : 1;
}

int DirSign(const QString& text, bool bproperty) { return SideOf(text) * (bproperty ? 1 : -1); }

QString NormalDirText(bool bproperty, int language) {
  if (language == 1) return bproperty ? QStringLiteral("借") : QStringLiteral("贷");
  return bproperty ? QStringLiteral("Dr") : QStringLiteral("Cr");
}

QString FzhsType(bool person, bool customer, bool supplier, bool department, bool project) {
  // The order of the tests settles combined flags: person goes before customer, customer before
  // supplier. With customer, department and project all set the answer is "UC".
  if (person) return project ? QStringLiteral("AD") : QStringLiteral("A");
  if (customer) return department ? QStringLiteral("UC") : (project ? QStringLiteral("UD") : QStringLiteral("U"));
  if (supplier) return department ? QStringLiteral("PC") : (project ? QStringLiteral("PD") : QStringLiteral("P"));
  if (department) return project ? QStringLiteral("CD") : QStringLiteral("C");
  if (project) return QStringLiteral("D");
  return {};
}

QString FzhsHint(const QString& kind) {
  static const struct {
    const char* kind;
    const char* text;
  } hints[] = {{"AD", "个人项目"},   {"CD", "部门项目"},   {"D", "项目核算"},   {"C", "部门核算"},
               {"P", "供应商往来"}, {"U", "客户往来"},   {"A", "个人往来"},   {"PD", "项目供应商"},
               {"PC", "部门供应商"}, {"UD", "项目客户"}, {"UC", "部门客户"}};
  for (const auto& h : hints)
    if (kind == QLatin1String(h.kind)) return QString::fromUtf8(h.text);
  return {};
}

namespace {
// The value of the leading digits of a text, 0 when it starts with none.
int LeadingValue(const QString& text) {
  // Stopping after nine digits keeps the value within an int.
  int v = 0, i = 0;
  while (i < text.size() && text.at(i).isDigit() && i < 9) v = v * 10 + text.at(i++).digitValue();
  return v;
}
}  // namespace

bool SplitPzNo(const QString& text, QString& typeText, QString& numberText) {
  typeText.clear();
  numberText.clear();
  // An empty text passes with both parts empty, so true does not promise a number.
  if (text.isEmpty()) return true;
  const int dash = text.indexOf(QLatin1Char('-'));
  QString number;
  if (dash >= 0) {
    const QString head = text.left(dash);
    typeText = LedgerEnv::LeftByWidth(head, 2);
    // In "AB-0012" the head is 2 wide and the dash is position 3, so the number starts at position
    // 4.
    number = LedgerEnv::MidByWidth(text, LedgerEnv::TextWidth(head) + 2, 5);
    if (number.isEmpty() || LeadingValue(number) == 0) return false;
  } else {
    number = LedgerEnv::LeftByWidth(text, 5);
  }
  if (number.contains(QLatin1Char('-'))) return false;
  bool ok = !number.isEmpty();
  for (const QChar ch : number) ok = ok && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
  const int value = ok ? number.toInt() : 0;
  if (!ok || value >= 32767) {
    typeText.clear();
    return false;
  }
  // Leading zeros go: "00012" gives "12". A plain "0" gives an empty number.
  numberText = value == 0 ? QString() : QString::number(value);
  return true;
}

}  // namespace Qc
