// Tables the voucher component writes besides the voucher lines: cash-flow
// rows, number locks, common vouchers and digests, cheques it registers, and the budget
// tables its entry-time controls read.
#include <vector>

#include "outside/AccSchema.h"

namespace AccSchemaParts {

namespace {
// Budget of each month, its adjustment, and the alarm margin.
QString PlanColumns() {
  QString cols;
  for (int m = 1; m <= 12; ++m) cols += QStringLiteral(" M%1:m").arg(m);
  for (int m = 1; m <= 12; ++m) cols += QStringLiteral(" PlusM%1:m").arg(m);
  return cols + QStringLiteral(" YearAlarm:m");
}
}  // namespace

std::vector<TableDef> VoucherTables() {
  std::vector<TableDef> t;
  // Cash-flow splits of a voucher line, n rows summing to the line's amount.
  t.push_back(
      TableDef(QStringLiteral("GL_CashTable"),
               QStringLiteral("iperiod! isignseq! ino_id! inid! cCashItem md mc"))
          .Index(QStringLiteral("GL_CashTable_line"), {QStringLiteral("iperiod"), QStringLiteral("isignseq"),
                                                       QStringLiteral("ino_id"), QStringLiteral("inid")}));
  // A held voucher number: the insert is the lock, so the key must be unique.
  // The lock belongs to one session (csession) of a running program, whose
  // host (cmachine), process id and start mark tell whether it still runs;
  // on a server, isessionkey is its connection's key (DbConnection::SessionKey).
  t.push_back(
      TableDef(QStringLiteral("gl_mvcontrol"),
               QStringLiteral("iperiod! csign! ino_id! cauth cuser cmachine ipid cprocstart csession "
                              "isessionkey=0"))
          .Unique(QStringLiteral("gl_mvcontrol_no"),
                  {QStringLiteral("iperiod"), QStringLiteral("csign"), QStringLiteral("ino_id")})
          .Index(QStringLiteral("gl_mvcontrol_machine"), {QStringLiteral("cmachine")}));
  // Locks of outside vouchers, keyed by the outside voucher.
  t.push_back(TableDef(QStringLiteral("gl_mvocontrol"),
                       QStringLiteral("coutsysname! iperiod! coutsign! coutno_id! cauth cuser cmachine ipid cprocstart csession "
                                      "isessionkey=0"))
                  .Unique(QStringLiteral("gl_mvocontrol_no"),
                          {QStringLiteral("coutsysname"), QStringLiteral("iperiod"),
                           QStringLiteral("coutsign"), QStringLiteral("coutno_id")})
                  .Index(QStringLiteral("gl_mvocontrol_machine"), {QStringLiteral("cmachine")}));
  // Account locks: a station editing an account's openings holds its row
  // (and its first-grade account's), owned like the voucher locks above.
  t.push_back(TableDef(QStringLiteral("gl_mkmcontrol"),
                       QStringLiteral("ccode! cauth cuser cmachine ipid cprocstart csession isessionkey=0"))
                  .Unique(QStringLiteral("gl_mkmcontrol_code"), {QStringLiteral("ccode")})
                  .Index(QStringLiteral("gl_mkmcontrol_machine"), {QStringLiteral("cmachine")}));
  // Common vouchers (templates), one row per entry.
  t.push_back(TableDef(QStringLiteral("GL_bfreq"),
                       QStringLiteral("c_id! csign ctext idoc inid! cdigest cCode md mc csettle cdept_id "
                                      "cperson_id ccus_id csup_id citem_id citem_class"))
                  .Unique(QStringLiteral("GL_bfreq_key"), {QStringLiteral("c_id"), QStringLiteral("inid")}));
  // Common digests: a short code and the digest text it stands for.
  t.push_back(TableDef(QStringLiteral("GL_bdigest"), QStringLiteral("cid! ctext!"))
                  .Unique(QStringLiteral("GL_bdigest_key"), {QStringLiteral("cid")}));
  // Cheque register: the columns a voucher writes; dout null = not used yet.
  t.push_back(
      TableDef(QStringLiteral("RP_cheque"),
               QStringLiteral("i_id+ ccode! ccheque_id! dbill_date cdept cname mmoney ctext dout cdesp"))
          .Unique(QStringLiteral("RP_cheque_no"), {QStringLiteral("ccode"), QStringLiteral("ccheque_id")}));
  // Budgets read by the entry-time controls; AccountCode "*" is an overall budget.
  t.push_back(
      TableDef(QStringLiteral("CW_DeptPlan"), QStringLiteral("DeptID:t! AccountCode:t!") + PlanColumns())
          .Unique(QStringLiteral("CW_DeptPlan_key"),
                  {QStringLiteral("DeptID"), QStringLiteral("AccountCode")}));
  t.push_back(TableDef(QStringLiteral("CW_ProjPlan"),
                       QStringLiteral("ProjectClassID:t! ProjectID:t! AccountCode:t!") + PlanColumns())
                  .Unique(QStringLiteral("CW_ProjPlan_key"),
                          {QStringLiteral("ProjectClassID"), QStringLiteral("ProjectID"),
                           QStringLiteral("AccountCode")}));
  t.push_back(TableDef(QStringLiteral("CW_CodePlan"), QStringLiteral("AccountCode:t!") + PlanColumns())
                  .Unique(QStringLiteral("CW_CodePlan_key"), {QStringLiteral("AccountCode")}));
  // Accounts counting against an overall budget, and what counts (借方发生额,
  // 贷方发生额 or 余额).
  t.push_back(
      TableDef(QStringLiteral("CW_WideDeptCode"), QStringLiteral("DeptID:t! AccountCode:t! Direction:t"))
          .Unique(QStringLiteral("CW_WideDeptCode_key"),
                  {QStringLiteral("DeptID"), QStringLiteral("AccountCode")}));
  t.push_back(TableDef(QStringLiteral("CW_WideProjCode"),
                       QStringLiteral("ProjectClassID:t! ProjectID:t! AccountCode:t! Direction:t"))
                  .Unique(QStringLiteral("CW_WideProjCode_key"),
                          {QStringLiteral("ProjectClassID"), QStringLiteral("ProjectID"),
                           QStringLiteral("AccountCode")}));
  return t;
}

}  // namespace AccSchemaParts
