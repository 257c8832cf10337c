// User-defined items of a book's conditions; see UserItems.h.
#include "books/UserItems.h"

#include "outside/LedgerEnv.h"
#include "outside/LedgerRecords.h"

namespace books {

namespace {
// Looks up the ten user-defined items under the keys cDefine1 to cDefine10, to name them and to
// check typed values against their data types; a failed lookup falls back to a default-made info.
ZdyInfo Item(LedgerEnv& env, int n) {
  ZdyInfo info;
  if (!env.GetZdyInfo(QStringLiteral("cDefine%1").arg(n), info)) info = ZdyInfo();
  return info;
}

bool Numeric(const QString& text) {
  bool ok = false;
  text.trimmed().toDouble(&ok);
  return ok;
}
}  // namespace

QString UserItemCaption(LedgerEnv& env, int n) {
  const QString caption = Item(env, n).Caption.trimmed();
  return caption.isEmpty() ? QStringLiteral("自定义项%1").arg(n) : caption;
}

UserItemCheck CheckUserItems(LedgerEnv& env, const UserItemValues& values) {
  for (int i = 0; i < 10; ++i) {
    // Values count from 0 and items from 1, so values[0] is checked against cDefine1. Blank values
    // pass without a lookup, and the first refused value ends the check.
    const QString text = values[static_cast<size_t>(i)].trimmed();
    if (text.isEmpty()) continue;
    const QString type = Item(env, i + 1).DataType;
    if (type == QStringLiteral("日期") && !env.CheckDate(text))
      return {i, QStringLiteral("日期型自由项日期值不合法"), QStringLiteral("提示信息")};
    if (type == QStringLiteral("整型") && !Numeric(text))
      return {i, QStringLiteral("整型自由项必须为数值"), QStringLiteral("提示信息")};
    if (type == QStringLiteral("数字") && !Numeric(text))
      return {i, QStringLiteral("实型自由项必须为数值"), QStringLiteral("凭证部件")};
  }
  return {};
}

}  // namespace books
