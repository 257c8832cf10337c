// The pre-printed paper families: their layouts in the template database,
// the import of one family into the account set's GL_mybooktype, and the
// two readers the printing code shares (rows per page, column widths).
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <utility>

class DbConnection;
class EngineReporter;
class LedgerEnv;

namespace TdPaper {

inline constexpr int kFamilies = 7;

// Family 0..6: the option sTDBM value, the name the format tool shows and
// the table of the template database. Empty for any other number.
QString FamilyValue(int family);
QString FamilyName(int family);
QString FamilyTable(int family);
// The family of a name the tool shows, or of an sTDBM value; -1 when none.
int FamilyOfName(const QString& nameOrValue);

// The ten columns of a layout row, in their order.
const QStringList& Columns();

// The template database of this installation: <data folder>/tdlx/TdPrn.db,
// built from the seed shipped in the program on first use (file 0600).
// Throws DbError when it cannot be made.
QString TemplatePath();
// Builds the template database at `path` from the seed when the file is
// missing; an existing file gets the seed's layouts it lacks (by layout
// number and family table), its own rows left as they are.
void EnsureTemplateDb(const QString& path);

// Replaces every row of GL_mybooktype by the family's template rows and
// stores the family in option sTDBM, in one transaction on `acc`. False,
// with nothing changed, when the template file or its table is missing, the
// family is not 0..6 or a write fails (the failure goes to the log).
bool InputBookTypeTable(DbConnection& acc, const QString& templatePath, int family);
// The same on the environment's account set with TemplatePath(); on success
// the running program's family (State().tdFormat and the Y5 sizes) follows.
bool InputBookTypeTable(LedgerEnv& env, int family);

// Body rows per page of a layout: itable_line of its table row, 30 when
// there is no such row (or it holds no number).
int GetTdLines(DbConnection& acc, int layout);

// The field rows of a layout as (itable_id, width in 0.1 mm), in print
// order; layout 18 reads the main page (18) and then the second page (19).
using TdFields = QList<std::pair<int, int>>;
TdFields ReadTdFields(DbConnection& acc, int layout);

// Column widths of a print grid from a layout's field rows. `widths` holds
// the grid's current widths: a hidden column (0) keeps 0 without using a
// row, a visible one takes the next row's width, and columns left over when
// the rows run out keep theirs. When the layout has no field rows, `reload`
// (the family's import) is tried once; still none: "无法采用套打格式,请选择
// 非套打方式！" and false, widths untouched.
bool LoadTdColWidths(DbConnection& acc, int layout, QList<int>& widths, const std::function<bool()>& reload,
                     EngineReporter& reporter);
// The multi-column print split over pages: `pages` holds one width list per
// page (all the grid's columns), `pageCols` the first and last grid column
// of each continuation page (index 0 unused). Page 0 takes layout 18 and
// ends where the rows of 19 begin; every later page takes layout 19 from
// its first field; columns outside a page's range get 0 on that page.
bool LoadTdPageWidths(DbConnection& acc, QList<QList<int>>& pages, const QList<std::pair<int, int>>& pageCols,
                      const std::function<bool()>& reload, EngineReporter& reporter);

// Reload of the stored family's layouts (the environment's family).
bool ReloadTdFormat(LedgerEnv& env);

}  // namespace TdPaper
