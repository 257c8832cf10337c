// Trial balance by account class; see Ssph.h.
#include "posting/Ssph.h"

#include <QHash>

#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerRecords.h"

namespace {

// Nets the grade-1 balances of one period by account class and checks that the two sides cancel
// out. Ssph sums the rows in SQL, gathers them by class name and then walks the class list to fill
// the debit and credit columns and totals. Amounts stay signed integer units, debit positive and
// credit negative, until they are stored; only then does each become a DirOf text and an absolute
// Money. SsphAmountText joins such a pair for display.
const QString kOffBalance = QStringLiteral("表外科目");

QString DirOf(qint64 signedUnits) {
  return signedUnits > 0 ? QStringLiteral("借") : (signedUnits < 0 ? QStringLiteral("贷") : QStringLiteral("平"));
}

}  // namespace

// `out` is reset first, so a reused SsphInfo keeps no rows from an earlier call.
void Ssph(DbConnection& conn, const KmlxInfo& classes, int period, int openingPeriod, SsphInfo& out) {
  out = SsphInfo{};
  const bool opening = period == 0;
  QHash<QString, qint64> byClass;
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT c.cclass AS cclass, SUM(") +
          (opening ? CodeRules::SignedSql(QStringLiteral("s.cbegind_c"), QStringLiteral("s.mb"))
                   : CodeRules::SignedSql(QStringLiteral("s.cendd_c"), QStringLiteral("s.me"))) +
          QStringLiteral(") AS amt FROM GL_accsum s JOIN code c ON c.ccode = s.ccode WHERE c.igrade = 1 AND "
                         "s.iperiod = ? GROUP BY c.cclass"),
      dbOpenForwardOnly, {opening ? openingPeriod : period});
  // Adds rather than assigns, because names that differ only in surrounding blanks are separate
  // SQL groups but one class after trimming.
  for (; !rs->Eof(); rs->MoveNext())
    byClass[rs->Text(QStringLiteral("cclass")).trimmed()] += rs->Int(QStringLiteral("amt"));
  qint64 left = 0, right = 0;
  for (int i = 0; i < classes.Count(); ++i) {
    const QString name = classes.Name(i);
    if (name == kOffBalance) continue;
    // A class without ledger rows yields 0 and is still listed, as "平".
    const qint64 amt = byClass.value(name);
    if (classes.IsDebit(i)) {
      out.DebitClassName << name;
      out.DebitClassDir << DirOf(amt);
      out.DebitClassAmt << Money::FromUnits(amt).Abs();
      left += amt;
    } else {
      out.CreditClassName << name;
      out.CreditClassDir << DirOf(amt);
      out.CreditClassAmt << Money::FromUnits(amt).Abs();
      right += amt;
    }
  }
  out.DebitTotalDir = DirOf(left);
  out.DebitTotal = Money::FromUnits(left).Abs();
  out.CreditTotalDir = DirOf(right);
  out.CreditTotal = Money::FromUnits(right).Abs();
  // A difference below one fen (rows brought in with finer amounts) is no
  // difference.
  const qint64 diff = left + right;
  // Signed totals of a balanced ledger cancel: 500000 and -500000 give 0. A difference of 99 units
  // still balances, 100 does not.
  out.Result = (diff < 0 ? -diff : diff) < 100 ? QString::fromUtf8(SsphInfo::kBalanced) : QStringLiteral("试算结果不平衡");
}

// A zero amount keeps the direction and its blank, giving "平 "; otherwise the text reads like "借
// 1,234.50".
QString SsphAmountText(const QString& dir, Money amount) {
  return dir + QLatin1Char(' ') + (amount.IsZero() ? QString() : amount.Format(2, true));
}
