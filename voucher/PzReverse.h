// Red reversal of a posted ledger voucher: finds the posted voucher and makes
// the new, unsaved voucher that negates it line by line.
#pragma once

#include <QDate>
#include <QString>

#include "voucher/Voucher.h"

class VoucherEnv;
class VoucherMessages;
struct VoucherTask;

namespace PzReverse {

// Bytes the digest column holds; the reversal's digest is cut to fit.
constexpr int kDigestBytes = 60;

// The posted voucher (period 1..12, type word, number) to reverse: fills
// ibook, iperiod, isignseq and ino_id of `found`. Refusals are shown:
// "凭证号超出最大值32767", "无指定的已记账凭证", "总账系统不能冲销外部凭证".
bool Find(VoucherEnv& env, VoucherMessages& msg, int period, const QString& csign, int number,
          VouchHead& found);

// Digest of a reversal line: "[冲销yyyy.mm.dd 记-0012号凭证] " + the source
// digest, cut to kDigestBytes bytes (a character of two bytes is not split).
QString Digest(const QDate& sourceDate, const QString& csign, int number, const QString& sourceDigest);

// The reversal of the posted voucher `source` names, dated `loginDate`:
// every amount, foreign amount and quantity negated, rates kept, entries
// numbered 1..n, cash-flow splits negated, maker the operator, a proposed
// number (0 under hand numbering). False when the voucher cannot be read.
bool Build(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task, const VouchHead& source,
           const QDate& loginDate, Voucher& out);

}  // namespace PzReverse
