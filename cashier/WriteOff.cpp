#include "cashier/WriteOff.h"

#include <functional>

#include "cashier/Adjust.h"
#include "cashier/YhPubMod.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"

namespace WriteOff {

namespace {

QString Caption() { return QString::fromUtf8(YhPubMod::kCaption); }

// Holds the account lock for the life of the scope; a lock this session
// held before (the launcher's) is left as it was.
class AccountLock {
 public:
  AccountLock(LedgerEnv& env, const QString& code, const QString& functionId) : env_(env), code_(code) {
    if (env_.HoldsKm(code_)) {
      held_ = true;
      return;
    }
    held_ = taken_ = env_.LockKm(code_, -1, functionId);
  }
  ~AccountLock() {
    if (taken_) env_.LockKm(code_, 0);
  }
  AccountLock(const AccountLock&) = delete;
  AccountLock& operator=(const AccountLock&) = delete;
  bool Held() const { return held_; }

 private:
  LedgerEnv& env_;
  QString code_;
  bool held_ = false;
  bool taken_ = false;
};

// Sets bdelete on the reconciled lines of both sides, as one unit.
void SetWrittenOff(DbConnection& conn, const QString& code, bool writtenOff) {
  const int from = writtenOff ? 0 : 1;
  const int to = writtenOff ? 1 : 0;
  DbTransaction trans(conn);
  conn.Execute(QStringLiteral("UPDATE GL_accvouch SET bdelete = ? WHERE ibook = 1 AND bdelete = ? AND iflagbank <> 0 "
                              "AND iperiod <> 20 AND ccode = ?"),
               {to, from, code});
  conn.Execute(QStringLiteral("UPDATE rp_bankrecp SET bdelete = ? WHERE bdelete = ? AND iflag <> 0 AND ibegin <> 0 "
                              "AND ccode = ?"),
               {to, from, code});
  trans.Commit();
}

}  // namespace

Outcome Run(LedgerEnv& env, EngineReporter& rep, const QString& code, const QString& functionId) {
  AccountLock lock(env, code, functionId);
  if (!lock.Held()) {
    rep.Warning(Caption(), QStringLiteral("科目[%1]正被其他站点使用，不能核销。").arg(code));
    return Outcome::Locked;
  }
  // Proved under the lock, so that no other station's matching changes
  // the figures between the check and the write.
  if (!Adjust::Compute(env, rep, code).Balanced()) {
    rep.Info(Caption(), QStringLiteral("不平衡，不能核销"));
    return Outcome::Unbalanced;
  }
  if (!rep.Ask(Caption(), QStringLiteral("您是否确实要进行银行账核销?"))) return Outcome::Declined;
  SetWrittenOff(env.Conn(), code, true);
  rep.Info(Caption(), QStringLiteral("银行账核销完毕!"));
  return Outcome::Done;
}

Outcome Undo(LedgerEnv& env, EngineReporter& rep, const QString& code, const QString& name,
             const QString& functionId) {
  if (!rep.Ask(Caption(), QStringLiteral("您是否确实要进行反核销?"))) return Outcome::Declined;
  const QString question = QStringLiteral("          是否反核销此银行科目？ \n\n    科目编码：") + code.trimmed() +
                           QStringLiteral("\n    科目名称：") + name.trimmed();
  if (!rep.Ask(QStringLiteral("核销确认"), question)) return Outcome::Declined;
  AccountLock lock(env, code, functionId);
  if (!lock.Held()) {
    rep.Warning(Caption(), QStringLiteral("科目[%1]正被其他站点使用，不能反核销。").arg(code));
    return Outcome::Locked;
  }
  SetWrittenOff(env.Conn(), code, false);
  rep.Info(Caption(), QStringLiteral("反核销完毕!"));
  return Outcome::Done;
}

}  // namespace WriteOff
