// Common vouchers: a voucher's type, attachments and entry lines kept under a
// code in GL_bfreq, and a new voucher started from them.
#pragma once

#include <QDate>
#include <QString>

#include "voucher/Voucher.h"

class DbConnection;
class VoucherEnv;
class VoucherMessages;
struct VoucherTask;

namespace PzCommon {

// The code and description typed to store a common voucher (both trimmed):
// "" when they may be used, else the refusal ("常用凭证代号不能为空",
// "常用凭证代号已存在", "常用凭证说明不能为空").
QString CheckNewCode(DbConnection& conn, const QString& code, const QString& text);
// The code typed to call a common voucher: "" when it exists, else
// "请输入常用凭证编号" or "该编号的常用凭证不存在".
QString CheckCallCode(DbConnection& conn, const QString& code);

// Stores the voucher's entries (numbered 1..n in order) under the code, all
// or nothing. A failure shows "生成[常用凭证]时发生网络冲突，请稍候再试".
bool Store(VoucherEnv& env, VoucherMessages& msg, const Voucher& v, const QString& code, const QString& text);

// A new voucher from the common voucher `code`, dated `loginDate`, proposed
// number (0 under hand numbering), the operator as maker; auxiliary codes
// kept only where the account still keeps them. False when there is no row.
bool Call(VoucherEnv& env, const VoucherTask& task, const QString& code, const QDate& loginDate,
          Voucher& out);

}  // namespace PzCommon
