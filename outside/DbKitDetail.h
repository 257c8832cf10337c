// Internals shared by the database kit's connection and recordset.
#pragma once

#include <QSqlQuery>
#include <QVariant>

// A value as the engines store it: money as integer units, dates as ISO text.
QVariant DbBindValue(const QVariant& v);
// Prepares and runs `sql` with `params` bound in order; throws DbError.
void DbExec(QSqlQuery& q, const QString& sql, const QVariantList& params);
