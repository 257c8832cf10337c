// Candidate accounts of the exchange revaluation: foreign-currency leaves,
// partner accounts only where the ledger keeps those partners.
#include "periodend/TransferDefExchange.h"

#include <QVariant>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "periodend/TransferDefStore.h"

namespace TransferDef {

// Loads the exchange definition with one query over the account table, and tests whether a typed
// account may take the gain or loss. The query returns the entry account and the accounts to
// revalue together, and the loop separates them by role. The voucher type comes from the kind's
// single stored row instead.
ExchangeDefinition ReadExchange(LedgerEnv& env) {
  ExchangeDefinition def;
  QString sql = QStringLiteral(
      "SELECT itrans, ccode, ccode_name, cexch_name, bexchange FROM code WHERE itrans = 5 "
      "OR (cexch_name IS NOT NULL AND cexch_name <> '' AND bend = 1");
  // These conditions are added inside the parenthesis opened above, so they narrow the currency
  // accounts but never drop the entry account. COALESCE counts a Null flag as 0.
  if (!env.Options().CtlStlCust()) sql += QStringLiteral(" AND COALESCE(bcus, 0) = 0");
  if (!env.Options().CtlStlProvid()) sql += QStringLiteral(" AND COALESCE(bsup, 0) = 0");
  sql += QStringLiteral(") ORDER BY ccode");
  auto rs = env.Conn().OpenRecordset(sql);
  while (!rs->Eof()) {
    if (rs->Fields(QStringLiteral("itrans")).toInt() == kExchangeEntry) {
      def.entryCode = rs->Text(QStringLiteral("ccode"));
    } else {
      def.rows.push_back({rs->Text(QStringLiteral("ccode")), rs->Text(QStringLiteral("ccode_name")),
                          rs->Text(QStringLiteral("cexch_name")), rs->Fields(QStringLiteral("bexchange")).toInt() != 0});
    }
    rs->MoveNext();
  }
  def.sign = ReadSingle(env.Conn(), kExchange).sign;
  return def;
}

// `code` is written before the tests, so it can hold an account that is then refused; go by the
// returned text.
QString CheckEntryAccount(LedgerEnv& env, const QString& text, QString& code) {
  code = env.FindKm(text.trimmed(), 2);
  KmInfo km;
  if (code.isEmpty() || !env.GetKmInfo(code, km)) return QStringLiteral("入账科目非法");
  if (!km.IsLeaf) return QStringLiteral("入账科目非末级");
  if (km.HasAss) return QStringLiteral("入账科目不能有辅助项");
  if (!km.CurrencyName.isEmpty()) return QStringLiteral("入账科目不能有外币");
  if (!km.Measure.isEmpty()) return QStringLiteral("入账科目不能有数量");
  return {};
}

}  // namespace TransferDef
