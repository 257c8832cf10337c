// Internals shared by the database kit's connection and recordset.
#pragma once

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <vector>

// A value as the engines store it: money as integer units, dates as ISO text.
QVariant DbBindValue(const QVariant& v);
// Prepares and runs `sql` with `params` bound in order; throws DbError.
void DbExec(QSqlQuery& q, const QString& sql, const QVariantList& params);
// A server's value as the kit answers it: exact numbers (sums) that the
// driver hands over as text become integers, or doubles when they have a
// fraction; everything else is kept.
// `numeric`: the column is NUMERIC (DbNumericColumns).
QVariant DbServerValue(const QVariant& v, bool numeric);
std::vector<char> DbNumericColumns(const QSqlRecord& rec);
