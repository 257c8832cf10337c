// What the 项目统计条件 wizard decides: the accounts it offers for the form
// of the table, and whether its first and second steps may be left, with
// the message that keeps the user on the step.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "project/XmFilter.h"

class DbConnection;

namespace project {

// "code name" of the class's project accounts of any grade, by code: with
// department accounting beside the project (项目部门类) or without it
// (其它项目类). Throws DbError.
QStringList XmTjAccountItems(DbConnection& conn, const QString& itemClass, bool bmXm);

// Step 1: "请先设置项目大类." without a class, "没有项目,请重选." when the
// filter passes no project of the class; "" to go on. Throws DbError for a
// filter field the class does not have and the database's failures.
QString XmTjProjectsRefusal(DbConnection& conn, const QString& itemClass,
                            const std::vector<XmFilter::Row>& filter);

// Step 2: "请选择科目!" with none chosen, "所选科目个数应小于80." with 80 or
// more; "" to go on.
QString XmTjAccountsRefusal(int chosen);

}  // namespace project
