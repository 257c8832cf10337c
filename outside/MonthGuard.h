// The one check every change of the books makes before it writes: whether
// the month is closed in GL_mend. It runs inside the writer's transaction;
// on a server it holds the month's row shared until that transaction ends,
// so a closing on another station waits for the change, or the change sees
// the closing, and no write lands in a month closed meanwhile.
#pragma once

#include <QString>

class DbConnection;
class DbError;

namespace MonthGuard {

// Number of the DbError that Refuse raises.
inline constexpr int kClosedNumber = -202;

// Whether `period` is closed; the caller's transaction must be open.
bool Closed(DbConnection& conn, int period);
// Raises DbError(kClosedNumber, "<month> 月已结账，不能修改！") when it is.
void Refuse(DbConnection& conn, int period);
bool IsClosedError(const DbError& e);

}  // namespace MonthGuard
