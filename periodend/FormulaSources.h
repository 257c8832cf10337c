// The two formula functions that read outside the account set: TY, the
// accountant's own query on a SQLite file of theirs, and KVO, one cell of a
// report sheet exported by our print control.
#pragma once

#include <QString>

namespace FormulaSources {

// The number a text begins with (blanks skipped, sign, digits, one point);
// 0 when it begins with none. "12.5元" gives 12.5.
double LeadingNumber(const QString& text);

// Whether a file is a SQLite database (by its header, whatever its name).
bool IsSqliteFile(const QString& path);
// Whether a file is a report sheet exported by our print control.
bool IsReportSheet(const QString& path);

// Runs "SELECT expression FROM table [WHERE condition]" on the SQLite file
// `file`, opened read-only on a connection of its own (the file's header is
// checked, not its name). Only one SELECT is run: attaching files, pragmas,
// writes and extension loading are refused by the engine's authorizer, and
// a query running longer than `timeLimitMs` is stopped. `value` is column 0
// of the first row, 0 when there is no row or no number. False, with the
// reason in `why`, when the file or the query is refused or fails.
bool RunTy(const QString& file, const QString& table, const QString& expression, const QString& condition,
           double& value, QString& why, int timeLimitMs = 5000);

// The cell (row, column, from 1) of page `page` of a report sheet file
// (the control's "GLSHEET" export; one page). A page of 0 or less reads the
// current (only) page. False, with the reason, when the file is no sheet or
// the page, row or column lies outside it. `value` is the cell's leading
// number.
bool ReadKvo(const QString& file, int page, int row, int column, double& value, QString& why);

}  // namespace FormulaSources
