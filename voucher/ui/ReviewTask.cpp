// Conditions, then the list: the opening chain of the review and query tasks.
#include "voucher/ui/ReviewTask.h"

#include "voucher/ui/frmPZT.h"
#include "voucher/ui/frmpzcx.h"

namespace ReviewTask {

bool Choose(VoucherEnv& env, VoucherMessages& msg, VoucherTask& task, VoucherLogin* login, int loginPeriod,
            QWidget* parent, std::unique_ptr<frmpzcx>& conditions, QList<VouchListRow>& rows, int& index) {
  conditions = std::make_unique<frmpzcx>(env, msg, task, loginPeriod, -1, parent);
  if (conditions->exec() != QDialog::Accepted || conditions->Cancelled() != 0) {
    conditions.reset();
    return false;
  }
  frmPZT list(env, msg, task, conditions->Rows(), parent);
  list.SetLogin(login);
  if (list.exec() != QDialog::Accepted || list.Cancelled() != 0 || list.Chosen() < 0) {
    conditions.reset();
    return false;
  }
  // The list window's compare audit and cancels changed rows: take them as shown.
  rows = list.Model()->Rows();
  index = list.Chosen();
  return true;
}

}  // namespace ReviewTask
