// 项目统计条件's decisions; see XmTjWizard.h.
#include "project/XmTjWizard.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "project/XmTjTable.h"

namespace project {

// Null flags count as 0, so an account whose bdept was never set is offered in the form without
// departments. The two forms share no account.
QStringList XmTjAccountItems(DbConnection& conn, const QString& itemClass, bool bmXm) {
  QStringList out;
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT ccode, ccode_name FROM code WHERE cass_item = ? AND COALESCE(bitem, 0) = 1 "
                     "AND COALESCE(bdept, 0) = ? ORDER BY ccode"),
      dbOpenForwardOnly, {itemClass.trimmed(), bmXm ? 1 : 0});
  for (; !rs->Eof(); rs->MoveNext())
    out << rs->Fields(0).toString().trimmed() + QLatin1Char(' ') + rs->Fields(1).toString().trimmed();
  return out;
}

// The class is tested first, so the filter is not run against a blank class code.
QString XmTjProjectsRefusal(DbConnection& conn, const QString& itemClass,
                            const std::vector<XmFilter::Row>& filter) {
  if (itemClass.trimmed().isEmpty()) return QStringLiteral("请先设置项目大类.");
  if (XmFilter::Codes(conn, itemClass.trimmed(), filter).isEmpty()) return QStringLiteral("没有项目,请重选.");
  return {};
}

// The limit itself passes: 79 accounts go on, 80 are refused, and so is a count of zero or less.
QString XmTjAccountsRefusal(int chosen) {
  if (chosen <= 0) return QStringLiteral("请选择科目!");
  if (chosen > kXmTjMaxAccounts) return QStringLiteral("所选科目个数应小于80.");
  return {};
}

}  // namespace project
