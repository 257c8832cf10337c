// Module YujMod, list fillers: the makers, posters or auditors of the
// vouchers into a combo box, for the condition windows of the books.
#pragma once

class DbConnection;
class QComboBox;

namespace YujMod {

// Clears the box; when vouchers name anybody, adds an empty item first
// (blankFirst), then the names in order, and selects the first item.
// Throws DbError when the query fails.
void FillMakerList(DbConnection& conn, QComboBox* box, bool blankFirst = true);
void FillPosterList(DbConnection& conn, QComboBox* box, bool blankFirst = true);
void FillAuditorList(DbConnection& conn, QComboBox* box, bool blankFirst = true);

}  // namespace YujMod
