// The currency record and the account record narrowed to the properties a
// caller names: the small records the books and the partner windows read
// beside the balances.
#include <algorithm>

#include "outside/DbRecordset.h"
#include "outside/ExchRateRead.h"
#include "outside/LedgerEnv.h"

// The record is reset first, so a failed look-up leaves its defaults and no values of an earlier
// currency.
bool LedgerEnv::GetExchInfo(const QString& name, ExchInfo& rec) {
  rec = ExchInfo{};
  const QString currency = name.trimmed();
  if (currency.isEmpty()) return false;
  auto rs = Conn().OpenRecordset(
      QStringLiteral("SELECT cexch_name, cexch_code, bcal, iRateDec, idec, nErrorRate FROM foreigncurrency "
                     "WHERE cexch_name = ?"),
      dbOpenSnapshot, {currency});
  if (rs->Eof()) return false;
  rec.ExchName = rs->Fields(0).toString().trimmed();
  rec.ExchCode = rs->Fields(1).toString().trimmed();
  // bcal 1 (or unset) multiplies, 0 divides.
  rec.CalcByMul = rs->Fields(2).isNull() || rs->Fields(2).toInt() != 0;
  // A null column keeps the default digits of ExchInfo; a stored number is held to 0..10, so 12
  // becomes 10 and -1 becomes 0.
  if (!rs->Fields(3).isNull()) rec.RateDecDgt = std::clamp(rs->Fields(3).toInt(), 0, 10);
  if (!rs->Fields(4).isNull()) rec.AmountDecDgt = std::clamp(rs->Fields(4).toInt(), 0, 10);
  // A null limit reads as 0.
  rec.ErrLimit = rs->Fields(5).toDouble();
  return true;
}

// The text is tried as a name first, then as a code, so a text that is one currency's name and
// another's code gives the first. The code only finds the name; the record itself is filled by
// GetExchInfo either way.
bool LedgerEnv::GetExchInfoByText(const QString& text, ExchInfo& rec) {
  if (GetExchInfo(text, rec)) return true;
  const QVariant name = Conn().Scalar(QStringLiteral("SELECT cexch_name FROM foreigncurrency WHERE cexch_code = ?"),
                                      {text.trimmed()});
  return !name.isNull() && GetExchInfo(name.toString(), rec);
}

double LedgerEnv::GetExchRate(const QString& name, int kind, const QDate& date, int period) {
  return ExchRateRead::Rate(Conn(), name.trimmed(), kind, date, period);
}

// Fills the code and the properties asked for. The others keep the defaults of KmInfo, so a caller
// must not take them for values of the account.
bool LedgerEnv::GetKmInfo(const QString& code, KmInfo& rec, const QList<int>& properties) {
  // The same numbers as the cases of GetKmAttr. A new property needs an entry here and a case in
  // the switch below, or it raises or stays unset.
  static const QList<int> kKnown{0, 3, 6, 7, 8, 10, 12, 18, 19, 29, 32, 34};
  // Checked before the account is read, so an unknown number raises even when the account does not
  // exist.
  for (int p : properties)
    if (!kKnown.contains(p)) throw DbError(-1, QStringLiteral("无法识别的科目属性：%1").arg(p));
  KmInfo all;
  const bool found = GetKmInfo(code, all);
  rec = KmInfo{};
  if (!found) return false;
  rec.Code = all.Code;
  for (int p : properties) {
    switch (p) {
      case 0:
        rec.Class = all.Class;
        break;
      case 3:
        rec.Name = all.Name;
        break;
      case 6:
        rec.Grade = all.Grade;
        break;
      case 7:
        rec.IsDebit = all.IsDebit;
        break;
      case 8:
        rec.BookType = all.BookType;
        break;
      case 10:
        rec.CurrencyName = all.CurrencyName;
        break;
      case 12:
        rec.Measure = all.Measure;
        break;
      case 18:
      case 19:
        rec.ItemClass = all.ItemClass;
        break;
      case 29:
        rec.IsLeaf = all.IsLeaf;
        break;
      // Sets the two flags apart, where GetKmAttr gives one answer for "cash or bank" under the
      // same number.
      case 32:
        rec.IsCash = all.IsCash;
        rec.IsBank = all.IsBank;
        break;
      case 34:
        rec.IsBank = all.IsBank;
        break;
      default:
        break;
    }
  }
  return true;
}
