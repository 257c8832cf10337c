// Module basXDll, archive names: the name of a department, person, customer,
// supplier or project item by its code, as book rows and headers show them.
// A code that names nothing gives "" (and "not last-level").
#pragma once

#include <QString>

class LedgerEnv;

namespace basXDll {

QString GetBmName(LedgerEnv& env, const QString& deptCode);
QString GetGrName(LedgerEnv& env, const QString& personCode);
QString GetCusName(LedgerEnv& env, const QString& cusCode);
QString GetVenName(LedgerEnv& env, const QString& venCode);
// "" also when the environment fails (unknown or malformed class).
QString GetXmName(LedgerEnv& env, const QString& itemClass, const QString& itemCode);
// True when the department is a last-level department.
bool IsBmEnd(LedgerEnv& env, const QString& deptCode);

}  // namespace basXDll
