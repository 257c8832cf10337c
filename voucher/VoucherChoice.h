// Which vouchers a print or an export takes: the voucher on screen, the
// vouchers of the last query, or a range by type, months, numbers, maker and
// posted state. Print and export read the same choice the same way.
#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

#include "voucher/VouchHead.h"

class EngineReporter;
class VoucherEnv;

struct VoucherChoice {
  enum class Mode { Current, Range, List };
  Mode mode = Mode::Range;
  VouchHead current;      // Current: ibook, iperiod, isignseq and ino_id
  QList<VouchHead> list;  // List: one entry per voucher, in list order
  // Range:
  QString csign;        // type word; empty: every type
  int firstPeriod = 1;  // 1..12
  int lastPeriod = 1;
  QString numbers;                         // number list ("1,5,7-9,2"); empty: every number
  QString maker;                           // empty: any maker
  bool posted = false;                     // posted vouchers, else unposted ones
  QString sysName = QStringLiteral("GL");  // export of another system: its vouchers only
  bool onlyOwnSystem = false;
};

namespace VoucherChoiceReader {

// The vouchers of the choice in order (Range: by period, type order number
// and number). A number list that does not read shows "凭证范围字符串非法",
// an empty set "所选的凭证不存在" (error, caption "凭证"); both give nullopt.
// Values reach the database bound, never as SQL text.
std::optional<QList<VouchHead>> Vouchers(VoucherEnv& env, const VoucherChoice& choice, EngineReporter& rep);

// The WHERE part (without the number list) that selects the lines of a
// range choice, and its bound values.
QString RangeCondition(VoucherEnv& env, const VoucherChoice& choice, QVariantList& params);

}  // namespace VoucherChoiceReader
