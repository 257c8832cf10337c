// Reading another fiscal year of the logged-in account set: the reports that
// run across years open that year's database for reading only, once the
// system database's calendar knows the year and the operator holds the
// ledger there.
#pragma once

#include <memory>

class DbConnection;
class LedgerEnv;

namespace AccountYearRead {

// Opens fiscal year `year` of env's account set read-only (every statement
// that would change it fails). Throws DbError with the operator's message
// when the year has no calendar in the system database, its database is
// missing, or the operator holds no ledger function in it.
std::unique_ptr<DbConnection> OpenYearReadOnly(LedgerEnv& env, int year);

}  // namespace AccountYearRead
