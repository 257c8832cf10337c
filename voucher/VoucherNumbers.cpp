// Number locks: the unique key of gl_mvcontrol decides which session may
// store a hand-typed number; the stored lines decide whether it is still free.
#include "voucher/VoucherNumbers.h"

#include "outside/DbConnection.h"
#include "outside/DbFailures.h"
#include "outside/Log.h"
#include "outside/VoucherLocks.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"

namespace basOperate {

// Takes the lock row first and looks at the stored lines second. In the other order another
// session could store the number and drop its lock between the two steps. Only Held leaves the
// caller with a number to save under; each other result has already shown its message.
NumberLock LockPzNo(VoucherEnv& env, VoucherMessages& msg, int period, const QString& csign, int number,
                    const QString& funcId) {
  using Icon = VoucherMessages::Icon;
  if (number == 0) {
    msg.Show(QStringLiteral("凭证号不能为空或零"), Icon::Warning);
    return NumberLock::Zero;
  }
  DbConnection& conn = env.Conn();
  const VoucherLocks::Key key{period, csign, QString::number(number), {}};
  try {
    const auto taken = VoucherLocks::Lock(
        conn, key, {env.LockSession(), env.GetFuncName(funcId), env.UserName(), env.MachineName()});
    if (taken == VoucherLocks::LockResult::HeldByOther) {
      msg.Show(QStringLiteral("该凭证已被别的用户锁定,请稍候再试..."), Icon::Warning);
      return NumberLock::Locked;
    }
    if (conn.Exists(QStringLiteral("SELECT 1 FROM GL_accvouch WHERE iperiod BETWEEN 1 AND 12 AND iperiod "
                                   "= ? AND csign = ? AND ino_id = ?"),
                    {period, csign, number})) {
      // The lock row goes before the message opens, so that nobody waits for a number that is no
      // use here while the operator reads.
      VoucherLocks::Unlock(conn, key, env.LockSession());
      msg.Show(QStringLiteral("该凭证号已存在"), Icon::Warning);
      return NumberLock::Used;
    }
  } catch (const DbError& e) {
    qCWarning(glVoucher).noquote() << "voucher number lock failed:" << Log::Describe(e);
    msg.Show(QStringLiteral("凭证号锁定失败：") + e.Text(), Icon::Error);
    return NumberLock::Failed;
  }
  return NumberLock::Held;
}

void ReleaseSessionLocks(VoucherEnv& env) { VoucherLocks::ReleaseSession(env.Conn(), env.LockSession()); }

// Builds on the highest stored number and reserves nothing. Gaps stay open: with 1, 2 and 5 stored
// the answer is 6.
int NextFreeNumber(VoucherEnv& env, int period, const QString& csign) {
  return env.Conn()
             .Scalar(QStringLiteral("SELECT COALESCE(MAX(ino_id), 0) FROM GL_accvouch WHERE iperiod BETWEEN "
                                    "1 AND 12 AND iperiod = ? AND csign = ?"),
                     {period, csign})
             .toInt() +
         1;
}

bool IsNumberTaken(const DbError& e) {
  // A unique violation alone does not tell which key was hit, so the engine's text must also name
  // the voucher line key or its number column.
  return DbIsUniqueViolation(e) && (e.EngineText().contains(QLatin1String("vouch_line")) ||
                                    e.EngineText().contains(QLatin1String("GL_accvouch.ino_id")));
}

QString NumberTakenText() {
  return QStringLiteral("凭证号已被其他工作站使用，本次未保存任何内容，请稍候再试。");
}

int NumberAfterLoss(VoucherEnv& env, int period, const QString& csign, int lost, const QString& funcId) {
  // When `lost` is not among the stored lines, the refusal came from something else and no new
  // number is looked for.
  if (!env.Conn().Exists(
          QStringLiteral("SELECT 1 FROM GL_accvouch WHERE iperiod BETWEEN 1 AND 12 AND iperiod "
                         "= ? AND csign = ? AND ino_id = ?"),
          {period, csign, lost}))
    return 0;
  // The numbering's answer counts only when it lies above the lost number; the same or a lower one
  // could be refused again. Otherwise the stored lines decide: with 12 lost and 14 the highest
  // stored, 15 is returned.
  const int next = env.GetNewVouchNo(period, csign, true, funcId);
  if (next > lost) return next;
  const int free = NextFreeNumber(env, period, csign);
  if (free > 32767) return -1;
  // The 0 covers the case that the lines of `lost` have gone again since the first look.
  return free > lost ? free : 0;
}

QString NumbersUsedUpText(int period, const QString& csign) {
  return QStringLiteral("%1月的%2字凭证号已用完（最大32767），本凭证未保存").arg(period).arg(csign);
}

}  // namespace basOperate
