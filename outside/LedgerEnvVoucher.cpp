// The ledger environment's services for the voucher component: voucher types,
// settlement styles, account grades, voucher numbers and locks, and the
// balances its entry-time controls compare against.
#include "outside/CodeRules.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/VoucherLocks.h"

namespace {
// Lines of vouchers that count: valid or marked in error, in periods 1..p.
const QString kValidLines = QStringLiteral("iperiod BETWEEN 1 AND ? AND (iflag IS NULL OR iflag = 2)");
// The order is a contract with GetVouchYe: entry i of its auxCodes filters on column i here. These
// names are joined into the SQL text, while the codes themselves are bound as parameters.
const char* const kAuxColumns[] = {"ccus_id", "csup_id", "cdept_id", "cperson_id", "citem_id"};
}  // namespace

bool LedgerEnv::IsValidPzlb(const QString& csign) {
  return !csign.isEmpty() && Conn().Exists(QStringLiteral("SELECT 1 FROM dsign WHERE csign = ?"), {csign});
}

// The record is reset before the query, so an unknown csign leaves the caller with a default
// PzlbInfo and not with values from an earlier lookup.
bool LedgerEnv::GetPzlbInfo(const QString& csign, PzlbInfo& rec) {
  rec = PzlbInfo();
  auto rs = Conn().OpenRecordset(QStringLiteral("SELECT ctext, isignseq, itype FROM dsign WHERE csign = ?"),
                                 dbOpenSnapshot, {csign});
  if (rs->Eof()) return false;
  rec.TypeName = rs->Text(QStringLiteral("ctext"));
  rec.SignSeq = static_cast<int>(rs->Int(QStringLiteral("isignseq")));
  rec.LimitType = static_cast<int>(rs->Int(QStringLiteral("itype")));
  return true;
}

bool LedgerEnv::IsValidJsfs(const QString& code) {
  return !code.isEmpty() &&
         Conn().Exists(QStringLiteral("SELECT 1 FROM SettleStyle WHERE cSSCode = ?"), {code});
}

// The flag is compared as a number, so a NULL bssflag converts to 0 and answers false.
bool LedgerEnv::IsChequeJsfs(const QString& code) {
  return Conn().Scalar(QStringLiteral("SELECT bssflag FROM SettleStyle WHERE cSSCode = ?"), {code}).toInt() !=
         0;
}

// Lists the code's ancestors from the top grade down, ending with the code itself. GradeLen is
// used as the total length up to a grade, not the length of one segment: with lengths 3, 5, 7 the
// code "10201" gives "102", "10201".
QStringList LedgerEnv::GetUpperCodes(const QString& code) {
  QStringList codes;
  for (int g = 0; g < GradeCount(); ++g) {
    const int len = GradeLen(g);
    if (len <= 0 || len > code.size()) break;
    codes << code.left(len);
    if (len == code.size()) return codes;
  }
  // Reached when the length fits no grade. With lengths 3, 5, 7 the code "1020" has collected only
  // "102" and is added here, so the list still ends with the code.
  if (codes.isEmpty() || codes.last() != code) codes << code;
  return codes;
}

// Gives the highest number in use plus one for this period and type; gaps are not filled, so 1, 2,
// 5 leads to 6. The call only reads and reserves nothing. 0 means no number is available, and the
// two unnamed arguments have no effect.
int LedgerEnv::GetNewVouchNo(int period, const QString& csign, bool, const QString&) {
  if (period < 1 || period > 12 || csign.isEmpty()) return 0;
  // The stored numbers and the held ones in one round trip: a save asks
  // again while it holds its month, where every other saver waits.
  const int last =
      Conn()
          .Scalar(QStringLiteral("SELECT COALESCE(MAX(n), 0) FROM (SELECT MAX(ino_id) AS n FROM "
                                 "GL_accvouch WHERE iperiod BETWEEN 1 AND 12 AND iperiod = ? AND "
                                 "csign = ? UNION ALL SELECT MAX(ino_id) FROM gl_mvcontrol WHERE "
                                 "iperiod = ? AND csign = ?) numbers"),
                  {period, csign, period, csign})
          .toInt();
  const int next = last + 1;
  // The last number given out is 32767; once that is in use the answer is 0, which callers must
  // not take as a voucher number.
  return next <= 32767 ? next : 0;
}

// True only when the result is Taken. The lock is filed under lockSession_, the same value
// LockVouchNo passes to release it, so both calls need the same period, type, no and sys.
bool LedgerEnv::LockVouch(int period, const QString& type, const QString& no, const QString& funcId,
                          const QString& sys) {
  return VoucherLocks::Lock(Conn(), {period, type, no, sys},
                            {lockSession_, GetFuncName(funcId), User().UserName, MachineName()}) ==
         VoucherLocks::LockResult::Taken;
}

QList<int> LedgerEnv::LockVouchNos(int period, const QString& type, const QList<int>& numbers,
                                   const QString& funcId) {
  return VoucherLocks::LockMany(Conn(), period, type, numbers,
                                {lockSession_, GetFuncName(funcId), User().UserName, MachineName()});
}

void LedgerEnv::UnlockVouchNos(int period, const QString& type, const QList<int>& numbers) {
  VoucherLocks::UnlockMany(Conn(), period, type, numbers, lockSession_);
}

// Releases this session's lock on one voucher number. The unnamed bool is not read, so either
// value unlocks.
void LedgerEnv::LockVouchNo(int period, const QString& type, const QString& no, bool, const QString& sys) {
  VoucherLocks::Unlock(Conn(), {period, type, no, sys}, lockSession_);
}

// A lock of 0 releases the account and answers true whatever was held; any other value tries to
// take it, and only then does the result tell whether it succeeded.
bool LedgerEnv::LockKm(const QString& code, int lock, const QString& functionId) {
  if (lock == 0) {
    VoucherLocks::Unlock(Conn(), VoucherLocks::AccountKey(code), lockSession_);
    return true;
  }
  return VoucherLocks::Lock(Conn(), VoucherLocks::AccountKey(code),
                            {lockSession_, GetFuncName(functionId), User().UserName, MachineName()}) ==
         VoucherLocks::LockResult::Taken;
}

bool LedgerEnv::HoldsKm(const QString& code) {
  return VoucherLocks::HeldBy(Conn(), VoucherLocks::AccountKey(code), lockSession_);
}

// Balance of an account at the end of a period, worked out as one signed amount with debit
// positive and then split into direction and size. An opening of 500 with moves of -800 gives
// -300, returned as "贷" and 300.
void LedgerEnv::GetVouchYe(const QString& code, int period, const QStringList& auxCodes, QString& endDir,
                           qint64& endAmt) {
  QString auxWhere;
  QVariantList auxParams;
  // Empty entries are skipped and put no condition on their column; entries after the fifth are
  // ignored. Text and parameters grow together, so the placeholders stay in step with the values.
  for (int i = 0; i < 5 && i < auxCodes.size(); ++i) {
    if (auxCodes[i].isEmpty()) continue;
    auxWhere += QStringLiteral(" AND ") + QLatin1String(kAuxColumns[i]) + QStringLiteral(" = ?");
    auxParams << auxCodes[i];
  }
  // Opening of the year, then every counted line up to the period.
  const QString openingTable = auxWhere.isEmpty() ? QStringLiteral("GL_accsum") : QStringLiteral("GL_accass");
  // The opening comes from the period 1 rows of exactly this code, whereas the moves below also
  // gather its sub-codes.
  const qint64 opening =
      Conn()
          .Scalar(QStringLiteral("SELECT COALESCE(SUM(") +
                      CodeRules::SignedSql(QStringLiteral("cbegind_c"), QStringLiteral("mb")) +
                      QStringLiteral("), 0) FROM ") +
                      openingTable + QStringLiteral(" WHERE ccode = ? AND iperiod = 1") + auxWhere,
                  QVariantList{code} + auxParams)
          .toLongLong();
  // The code and its sub-codes as the index range of the lines' account (a
  // LIKE pattern is tested on every line of the periods, and takes a code's
  // "_" for any character).
  const CodeRules::SqlPredicate own = CodeRules::CodeAndSubs(QStringLiteral("ccode"), code);
  // The parameters must follow the placeholders: the period for kValidLines, then the account
  // range, then the auxiliary codes.
  const qint64 moves =
      Conn()
          .Scalar(QStringLiteral("SELECT COALESCE(SUM(md - mc), 0) FROM GL_accvouch WHERE ") + kValidLines +
                      QStringLiteral(" AND ") + own.text + auxWhere,
                  QVariantList{period} + own.params + auxParams)
          .toLongLong();
  const qint64 net = opening + moves;
  // A zero balance is reported as "借" with amount 0, unlike LedgerEnvSide::OnSide, which answers
  // "平".
  endDir = net < 0 ? QStringLiteral("贷") : QStringLiteral("借");
  endAmt = net < 0 ? -net : net;
}

// Sums debits only, from period 1 up to the given one, without the year's opening and without
// subtracting credits.
qint64 LedgerEnv::GetVouchSumDebit(const QString& code, int period, const QString& dept,
                                   const QString& itemClass, const QString& item) {
  const CodeRules::SqlPredicate own = CodeRules::CodeAndSubs(QStringLiteral("ccode"), code);
  QString sql = QStringLiteral("SELECT COALESCE(SUM(md), 0) FROM GL_accvouch WHERE ") + kValidLines +
                QStringLiteral(" AND ") + own.text;
  QVariantList params = QVariantList{period} + own.params;
  if (!dept.isEmpty()) {
    sql += QStringLiteral(" AND cdept_id = ?");
    params << dept;
  }
  // itemClass counts only together with an item; given alone it does not narrow the sum.
  if (!item.isEmpty()) {
    sql += QStringLiteral(" AND citem_class = ? AND citem_id = ?");
    params << itemClass << item;
  }
  return Conn().Scalar(sql, params).toLongLong();
}
