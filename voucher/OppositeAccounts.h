// Columns of a stored line that nobody types: the opposite-account list
// (ccode_equal) and the fixed-side marker with the amounts turned to match.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "voucher/VoucherEntry.h"

class DbConnection;

namespace basOperate {

// Accounts of the debit (true) or credit (false) entries, each once in the
// order of first use, joined by ","; stops before the list reaches 50 bytes.
QString GetCodeEqual(const QList<VoucherEntry>& entries, bool debitSide);
// Trimmed cclassany_engl of the account ("借", "贷" or ""); "" when the
// account is not in the chart. Throws DbError when the look-up fails.
QString GetFixedSide(DbConnection& conn, const QString& code);
// The same for every account of `entries` in one look-up: code -> side, an
// account without a fixed side or not in the chart left out. Throws DbError.
QHash<QString, QString> GetFixedSides(DbConnection& conn, const QList<VoucherEntry>& entries);

}  // namespace basOperate

// Amounts of a line as stored, after the fixed-side rule.
struct StoredAmounts {
  Money md_f, mc_f, md, mc;
  double nd_s = 0, nc_s = 0;
  QString coutsysver;  // "true", "false" or "" (stored null)

  // fixedSide "借", "贷" or anything else for none.
  static StoredAmounts Apply(const VoucherEntry& e, const QString& fixedSide);
  // (md, mc) of a cash-flow split of the line.
  static std::pair<Money, Money> CashSides(const VoucherEntry& e, const QString& fixedSide, Money je);
};
