// The start of a review or query task: the conditions window, then the list
// of the vouchers it found, from which the operator picks the one to begin
// with. The conditions window stays with the task for its later searches.
#pragma once

#include <QList>
#include <memory>

#include "voucher/VoucherQuery.h"
#include "voucher/VoucherTask.h"

class QWidget;
class VoucherEnv;
class VoucherLogin;
class VoucherMessages;
class frmpzcx;

namespace ReviewTask {

// True when a voucher was chosen: `rows` holds the list and `index` the
// chosen row. False when the operator left the conditions or the list.
bool Choose(VoucherEnv& env, VoucherMessages& msg, VoucherTask& task, VoucherLogin* login, int loginPeriod,
            QWidget* parent, std::unique_ptr<frmpzcx>& conditions, QList<VouchListRow>& rows, int& index);

}  // namespace ReviewTask
