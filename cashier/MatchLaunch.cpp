// Basic-data checks and the bank-account list of the cashier's launchers.
#include "cashier/MatchLaunch.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace CashierLaunch {

// needs is a bit mask of Needs, so 5 asks for settlement styles and bank accounts and skips
// voucher types. The first gap returns at once and the later queries are not run.
QString MissingBasicData(DbConnection& conn, int needs) {
  if ((needs & kSettleStyles) && !conn.Exists(QStringLiteral("SELECT 1 FROM SettleStyle")))
    return QStringLiteral("请先设置结算方式");
  if ((needs & kVoucherTypes) && !conn.Exists(QStringLiteral("SELECT 1 FROM dsign")))
    return QStringLiteral("请先设置凭证类别");
  // The condition is the one BankAccounts selects by, so a passed check means that list has
  // something to offer.
  if ((needs & kBankAccounts) && !conn.Exists(QStringLiteral("SELECT 1 FROM code WHERE be=1 AND bend=1")))
    return QStringLiteral("请先设定银行科目");
  return {};
}

QList<QPair<QString, QString>> BankAccounts(DbConnection& conn) {
  QList<QPair<QString, QString>> out;
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT ccode, ccode_name FROM code WHERE be=1 AND bend=1 ORDER BY ccode"),
                               dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) out.append({rs->Fields(0).toString(), rs->Fields(1).toString()});
  return out;
}

QString EntryText(const QString& code, const QString& name) { return name + QLatin1Char('(') + code + QLatin1Char(')'); }

QString CodeOfEntry(const QString& entry) {
  // The last bracket: an account name may hold brackets of its own.
  const qsizetype open = entry.lastIndexOf(QLatin1Char('('));
  if (open < 0) return {};
  // The search starts after the opening bracket, so the length below cannot turn negative.
  // "Bank(1002" without a closing bracket still gives "1002".
  const qsizetype close = entry.indexOf(QLatin1Char(')'), open + 1);
  return (close < 0 ? entry.mid(open + 1) : entry.mid(open + 1, close - open - 1)).trimmed();
}

}  // namespace CashierLaunch
