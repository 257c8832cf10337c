// Opposite accounts and the fixed-side rule applied when a voucher is stored.
#include "voucher/OppositeAccounts.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "voucher/basPubV.h"

namespace basOperate {

// Lists the accounts on one side of a voucher, looks up the side an account is fixed to, and turns
// a line's amounts to that side for storing. The side travels as plain text from GetFixedSide or
// GetFixedSides into StoredAmounts::Apply and CashSides, which compare it with 借 and 贷; other text
// leaves the line as entered. An amount that changes side also changes sign, so debit minus credit
// stays the same.
QString GetCodeEqual(const QList<VoucherEntry>& entries, bool debitSide) {
  QStringList codes;
  for (const VoucherEntry& e : entries) {
    const bool onSide = debitSide ? !e.md.IsZero() : !e.mc.IsZero();
    if (onSide && !e.ccode.isEmpty() && !codes.contains(e.ccode)) codes << e.ccode;
  }
  QString list;
  for (const QString& c : codes) {
    // The test leaves out the comma still to come. With 4-byte codes the tenth gives 45 + 4 = 49
    // and is taken, the eleventh gives 54 and ends the list, even if a later, shorter code would
    // fit.
    if (basPubV::GetByteLen(list + c) >= 50) break;
    list += c + QLatin1Char(',');
  }
  list.chop(list.endsWith(QLatin1Char(',')) ? 1 : 0);
  return list;
}

QString GetFixedSide(DbConnection& conn, const QString& code) {
  return conn.Scalar(QStringLiteral("SELECT cclassany_engl FROM code WHERE ccode = ?"), {code})
      .toString()
      .trimmed();
}

QHash<QString, QString> GetFixedSides(DbConnection& conn, const QList<VoucherEntry>& entries) {
  QStringList codes;
  for (const VoucherEntry& e : entries)
    if (!e.ccode.isEmpty() && !codes.contains(e.ccode)) codes << e.ccode;
  QHash<QString, QString> sides;
  // A few hundred codes a statement stays far within every engine's bound.
  constexpr qsizetype kPerStatement = 500;
  // 1,200 codes make statements of 500, 500 and 200; with no codes none is run.
  for (qsizetype first = 0; first < codes.size(); first += kPerStatement) {
    const QStringList part = codes.mid(first, kPerStatement);
    const QStringList marks(part.size(), QStringLiteral("?"));
    const QVariantList params(part.begin(), part.end());
    auto rs = conn.OpenRecordset(QStringLiteral("SELECT ccode, cclassany_engl FROM code WHERE ccode IN (") +
                                     marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                 dbOpenSnapshot, params);
    for (; !rs->Eof(); rs->MoveNext()) {
      const QString side = rs->Text(QStringLiteral("cclassany_engl")).trimmed();
      if (!side.isEmpty()) sides.insert(rs->Text(QStringLiteral("ccode")), side);
    }
  }
  return sides;
}

}  // namespace basOperate

namespace {
const QString kDebit = QStringLiteral("借");
const QString kCredit = QStringLiteral("贷");
}  // namespace

StoredAmounts StoredAmounts::Apply(const VoucherEntry& e, const QString& fixedSide) {
  StoredAmounts s{e.md_f, e.mc_f, e.md, e.mc, e.nd_s, e.nc_s, {}};
  if (fixedSide == kDebit) {
    if (!e.md.IsZero()) {
      s.coutsysver = QStringLiteral("true");
    } else {
      // A credit of 100 on a debit account becomes a debit of -100. Only md decides, so a line
      // with zero md and mc also lands here and is marked "false".
      s = {-e.mc_f, Money(), -e.mc, Money(), -e.nc_s, 0, QStringLiteral("false")};
    }
  } else if (fixedSide == kCredit) {
    if (!e.mc.IsZero()) {
      s.coutsysver = QStringLiteral("true");
    } else {
      s = {Money(), -e.md_f, Money(), -e.md, 0, -e.nd_s, QStringLiteral("false")};
    }
  }
  return s;
}

// The line's own side sets the sign: 30 of a credit line gives (-30, 0) on a debit account, and
// (0, 30) without a fixed side.
std::pair<Money, Money> StoredAmounts::CashSides(const VoucherEntry& e, const QString& fixedSide, Money je) {
  if (fixedSide == kDebit) return {e.md.IsZero() ? -je : je, Money()};
  if (fixedSide == kCredit) return {Money(), e.mc.IsZero() ? -je : je};
  return e.md.IsZero() ? std::pair{Money(), je} : std::pair{je, Money()};
}
