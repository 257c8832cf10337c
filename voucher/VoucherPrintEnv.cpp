// The print environment from the ledger environment; see VoucherPrintEnv.h.
#include "voucher/VoucherPrintEnv.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

// Copies the options as they stand now and keeps pointers for the rest, so later option changes do
// not reach the result, while the ledger as well as `env` must outlive it. The functions set at
// the end ask the ledger anew at each call.
VoucherPrintEnv VoucherPrintEnv::From(LedgerEnv& ledger, VoucherEnv& env) {
  VoucherPrintEnv p;
  p.env = &env;
  p.workDb = &ledger.WorkDb();
  p.workDbPath = ledger.WorkDb().FilePath();
  p.repDir = ledger.Paths().RepPath;
  AccOptions& o = ledger.Options();
  VoucherPrintOptions& v = p.options;
  v.accId = o.AccId();
  v.unitName = o.UnitName();
  v.curName = o.CurName();
  v.proofFoldNote = o.ProofFoldNote();
  v.proofFitPrt = o.ProofFitPrt();
  v.quanDecDgt = o.QuanDecDgt();
  v.priceDecDgt = o.PriceDecDgt();
  v.year = ledger.LoginDate().Year;
  v.loginPeriod = ledger.LoginDate().Period > 0 ? ledger.LoginDate().Period : 1;
  v.mnyLines = o.MnyPzPrnLn();
  v.quanLines = o.QuanFgnPzPrnLn();
  // One failed read ends both: if the first throws, foreignCurrencyAcc keeps its default false and
  // the page family counts as unreadable too.
  try {
    // Any text but "FALSE", in whatever case, switches foreign currency on, an empty one included.
    v.foreignCurrencyAcc =
        ledger.GetOption(QStringLiteral("AA"), QStringLiteral("bFrgnCurrencyAcc")).toUpper() !=
        QLatin1String("FALSE");
    v.pageFamilyText = ledger.GetOption(QStringLiteral("GL"), QStringLiteral("sTDBM"));
  } catch (const DbError&) {
    v.pageFamilyReadable = false;
  }
  // The functions are called after From() has returned, so they hold a copy of this pointer and
  // nothing local.
  LedgerEnv* l = &ledger;
  p.kmName = [l](const QString& code, int style) { return l->GetKmName(code, style); };
  // The chart keeps no print summary account: every account prints on its own.
  p.summaryCode = [](const QString&) { return QString(); };
  p.makers = [l] {
    QStringList out;
    auto rs = l->SysConn().OpenRecordset(
        QStringLiteral("SELECT cUser_Name FROM UA_User WHERE iAdmin = 0 ORDER BY cUser_Id"));
    for (; !rs->Eof(); rs->MoveNext()) out << rs->Text(QStringLiteral("cUser_Name"));
    return out;
  };
  return p;
}
