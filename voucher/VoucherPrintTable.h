// The print table of voucher printing: the chosen vouchers as rows of a work
// table in the local work database, one row per printed line, read by the
// print control's voucher form. Lines of accounts that name a print summary
// account merge into one row per voucher, summary account and side; other
// lines print one row each with their auxiliary names and details added.
//
// Each voucher of a build is told apart by its ordinal in the build
// (Vouch_ID) together with its own key (ibook, iperiod, isignseq, ino_id):
// a key computed from period, type and number would make vouchers with five-
// digit numbers collide and merge their lines.
#pragma once

#include <QString>
#include <functional>

#include "voucher/VoucherChoice.h"

class EngineReporter;
struct VoucherPrintEnv;

struct VoucherPrintChoice : VoucherChoice {
  bool quantityFormat = false;      // 数量外币式, else 金额式
  bool onlyMatchingFormat = false;  // 只打印符合指定格式的凭证
  bool withCodes = false;           // 打印科目编码
};

namespace VoucherPrintTable {

struct Result {
  bool ok = false;  // false: the choice was refused (message shown)
  QString table;    // VouchPrnTable + n
  int rows = 0;
  int vouchers = 0;      // vouchers added
  bool stopped = false;  // the operator stopped the build: what was added stays
};

// Builds a new table "VouchPrnTable" + n (n raised for every print and
// export table of the process) in env.workDb. The reporter gets the
// refusals of the choice and a progress step after every voucher, added or
// skipped; a stop request ends the build with what was added so far.
// Throws DbError when a database fails.
// `working`, when given, hears "正在处理 [date - type - number] 号凭证" before
// each voucher is added.
Result Build(VoucherPrintEnv& env, const VoucherPrintChoice& choice, EngineReporter& rep,
             const std::function<void(const QString&)>& working = {});

// The next work-table name of the process: base + running number.
QString NextTableName(const QString& base);

// Sheets of a voucher of `rows` print rows at `lines` lines a sheet.
int SheetCount(int rows, int lines);

}  // namespace VoucherPrintTable
