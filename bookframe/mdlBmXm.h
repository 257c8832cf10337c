// Small services of the department and project ledgers: the names of their
// server work tables, the entry-box property, and three look-ups.
#pragma once

#include <QString>
#include <QVariant>

class LedgerEnv;
class QObject;

namespace mdlBmXm {

// "BMXM" and a whole number from 1 to 100000, never handed out twice while
// the program runs (callers put their prefix and the station name in
// front, so that windows of several stations and of one never collide).
// Throws std::runtime_error when every number is in use.
QString TempTableName();
// Gives a number back once its work table is dropped.
void ReleaseTempTableName(const QString& name);

// Sets the property "Property" of `object` (the batch prints set 1 on their
// department or project entry box).
void SetProperty(QObject* object, const QVariant& value);

// Whether category `category` of project class `itemClass` is end-level;
// false when there is no such category, the class is no identifier or the
// query fails (logged).
bool IsXmFlEnd(LedgerEnv& env, const QString& itemClass, const QString& category);
// The deepest department grade; 0 when there is none or the query fails (logged).
int GetMaxDeptGrade(LedgerEnv& env);
// True when the account set holds no voucher line (or they cannot be read, logged).
bool NoVouchLines(LedgerEnv& env);

}  // namespace mdlBmXm

namespace mdlBmXm {

// Whether the operator's output settings of `funcId` in `format` (its index
// 金额式 0, 数量金额式 1, 外币金额式 2, 数量外币式 3, any other text 0; the
// text is not trimmed) give any of the columns firstCol..lastCol a length:
// the general ledgers then show their year's columns. A database failure
// answers false (logged).
bool HasMyOutput(LedgerEnv& env, const QString& funcId, const QString& format, int firstCol, int lastCol);

}  // namespace mdlBmXm
