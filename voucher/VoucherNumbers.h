// Voucher numbers at save time: the hand-typed number held through a lock row
// of gl_mvcontrol, and the station's lock rows removed at the end of a task.
#pragma once

#include <QString>

class VoucherEnv;
class VoucherMessages;

namespace basOperate {

// 0 the number is free and now held; 1 another station holds it; 2 a stored
// voucher has it (the lock row is removed again); 3 the number is 0.
// Messages use the warning icon.
int LockPzNo(VoucherEnv& env, VoucherMessages& msg, int period, const QString& csign, int number,
             const QString& funcId);

// Deletes the lock rows of gl_mvcontrol and gl_mvocontrol held by `machine`.
void ReleaseStationLocks(VoucherEnv& env, const QString& machine);

// Next free number of a type in a period read from the stored lines
// (1 when none); the fallback when a number was lost to another station.
int NextFreeNumber(VoucherEnv& env, int period, const QString& csign);

}  // namespace basOperate
