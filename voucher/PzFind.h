// Finding vouchers for the entry window's other modes: the outside voucher a
// business number names, the neighbours of an outside voucher in the walk
// order, and the voucher lists of the query modes.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "voucher/VouchHead.h"
#include "voucher/VoucherTask.h"

class DbRecordset;
class VoucherEnv;

namespace PzFind {

enum class Walk { First, Prev, Next, Last };

// Line 1 of an outside voucher of system `sysName` with business number
// `coutno_id` and, when given, period (0: any) and business type (empty:
// any); the first one in walk order. Fills coutsysname, ioutperiod (255 when
// none), coutsign and coutno_id of `out`. In the fill mode of another system
// only the operator's vouchers are looked at.
bool FindOutside(VoucherEnv& env, const VoucherTask& task, const QString& sysName, int period,
                 const QString& coutsign, const QString& coutno_id, VouchHead& out);

// The outside voucher first, before, after or last relative to `shown` in
// the order period, business type, business number (compared as text);
// false when there is none. Same operator rule as FindOutside; waitingOnly
// leaves out the vouchers already generated.
bool OutsideNeighbour(VoucherEnv& env, const VoucherTask& task, const VouchHead& shown, Walk w,
                      VouchHead& out, bool waitingOnly = false);

// The browse list of a linked query: every voucher of `ibook` in periods
// 1..12 (of system `outsideSys` when not empty), one head per voucher with
// ibook, iperiod, isignseq, csign, ino_id and coutsysname, in the order
// ibook, iperiod, isignseq, ino_id.
QList<VouchHead> LinkedList(VoucherEnv& env, int ibook, const QString& outsideSys);

// A voucher list handed over by a caller: one head per row from its
// columns ibook, iperiod, isignseq and ino_id (csign when present).
QList<VouchHead> ListFromRecordset(DbRecordset& rs);

// Sub-vouchers of five entries on a bill of `rows` rows: Int(rows / 5 + 0.9).
int SubVoucherCount(int rows);

}  // namespace PzFind
