// Number locks: the unique key of gl_mvcontrol decides which station may
// store a hand-typed number; the stored lines decide whether it is still free.
#include "voucher/VoucherNumbers.h"

#include "outside/DbConnection.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"

namespace basOperate {

int LockPzNo(VoucherEnv& env, VoucherMessages& msg, int period, const QString& csign, int number,
             const QString& funcId) {
  using Icon = VoucherMessages::Icon;
  if (number == 0) {
    msg.Show(QStringLiteral("凭证号不能为空或零"), Icon::Warning);
    return 3;
  }
  DbConnection& conn = env.Conn();
  // The unique key decides: no row inserted means another station holds the
  // number. A failure of the database itself is no such answer, and is
  // shown as what it is.
  int inserted = 0;
  try {
    inserted = conn.Execute(
        QStringLiteral("INSERT INTO gl_mvcontrol (iperiod, csign, ino_id, cauth, cuser, cmachine) "
                       "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"),
        {period, csign, number, env.GetFuncName(funcId), env.UserName(), env.MachineName()});
  } catch (const DbError& e) {
    msg.Show(QStringLiteral("凭证号无法锁定：") + e.Text(), Icon::Warning);
    return 1;
  }
  if (inserted != 1) {
    msg.Show(QStringLiteral("该凭证已被别的用户锁定,请稍候再试..."), Icon::Warning);
    return 1;
  }
  bool used = true;
  try {
    used = conn.Exists(QStringLiteral("SELECT 1 FROM GL_accvouch WHERE iperiod BETWEEN 1 AND 12 AND iperiod "
                                      "= ? AND csign = ? AND ino_id = ?"),
                       {period, csign, number});
  } catch (const DbError&) {
    used = true;  // a failed check must not let a used number through
  }
  if (used) {
    try {
      conn.Execute(QStringLiteral("DELETE FROM gl_mvcontrol WHERE iperiod = ? AND csign = ? AND ino_id = ?"),
                   {period, csign, number});
    } catch (const DbError&) {
    }
    msg.Show(QStringLiteral("该凭证号已存在"), Icon::Warning);
    return 2;
  }
  return 0;
}

void ReleaseStationLocks(VoucherEnv& env, const QString& machine) {
  env.Conn().Execute(QStringLiteral("DELETE FROM gl_mvcontrol WHERE cmachine = ?"), {machine});
  env.Conn().Execute(QStringLiteral("DELETE FROM gl_mvocontrol WHERE cmachine = ?"), {machine});
}

int NextFreeNumber(VoucherEnv& env, int period, const QString& csign) {
  return env.Conn()
             .Scalar(QStringLiteral("SELECT COALESCE(MAX(ino_id), 0) FROM GL_accvouch WHERE iperiod BETWEEN "
                                    "1 AND 12 AND iperiod = ? AND csign = ?"),
                     {period, csign})
             .toInt() +
         1;
}

}  // namespace basOperate
