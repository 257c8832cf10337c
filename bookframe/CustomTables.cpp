// Storage, list and printing of the custom tables.
#include "bookframe/CustomTables.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

#include "bookframe/PrnBindEnv.h"
#include "bookframe/basPrnUse.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/Log.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/PrintTypes.h"
#include "printctl/TablePrintControl.h"

namespace CustomTables {

namespace {

// Custom tables are kept as rows of GL_CustomTable, with their title and data sheets stored as
// JSON text, and are listed, edited and printed from there. The list and the report both work
// within one system id and create the table on first use. A report is driven by ReportId: -1
// starts a new one, 0 stands for none chosen, and a positive id names a stored row. Printing joins
// both sheets and the fixed texts, which Command must have set beforehand, into one grid handed to
// the print control.
const QString kTable = QStringLiteral("GL_CustomTable");

// The definition comes from AccSchema and is dereferenced directly, so GL_CustomTable has to stay
// in that schema list.
void EnsureTable(DbConnection& conn) {
  if (conn.TableExists(kTable)) return;
  const std::vector<TableDef> tables = AccSchema::Tables();
  AccSchema::EnsureTable(conn, *AccSchema::FindTable(tables, kTable));
}

// A sheet printed with every heading row: the fixed texts and the title
// part head each page, the data part is the body.
class SheetGrid : public MemoryPrintGrid {
 public:
  using MemoryPrintGrid::MemoryPrintGrid;
  bool IsExtendedGrid() const override { return true; }
  // The title spans the table; the company and the maker share the second row.
  void GetJoinCells(int row, int col, int& r1, int& c1, int& r2, int& c2) const override {
    r1 = r2 = row;
    c1 = c2 = col;
    // With an odd count the right half is the wider: 5 columns give 0-1 and 2-4. Print writes its
    // second-row texts at columns 0 and cols / 2, the first cell of each span, so the two must
    // split alike.
    const int half = Cols() / 2;
    if (row == 0) {
      c1 = 0;
      c2 = Cols() - 1;
    } else if (row == 1) {
      c1 = col < half ? 0 : half;
      c2 = col < half ? half - 1 : Cols() - 1;
    }
  }
};

// The work table the print fills with its fixed texts.
void DropDynTemplet(DbConnection& work) {
  if (work.TableExists(QStringLiteral("DynTemplet"))) work.Execute(QStringLiteral("DROP TABLE DynTemplet"));
}

}  // namespace

// Rows may differ in length, so the width is that of the longest one, and 0 for a sheet without
// rows.
int Sheet::Cols() const {
  qsizetype n = 0;
  for (const QStringList& r : rows) n = std::max(n, r.size());
  return static_cast<int>(n);
}

// QList::value yields a default for an index out of range, so a cell beyond a short row reads as
// empty.
QString Sheet::Cell(int row, int col) const { return rows.value(row).value(col); }

// Grows the sheet just as far as needed: setting (2, 1) on an empty sheet leaves rows 0 and 1
// without cells and gives row 2 two cells. A negative index is ignored.
void Sheet::SetCell(int row, int col, const QString& text) {
  if (row < 0 || col < 0) return;
  while (rows.size() <= row) rows.append(QStringList());
  QStringList& r = rows[row];
  while (r.size() <= col) r.append(QString());
  r[col] = text;
}

// A position below 0 inserts at the front and one past the end appends; the new row has no cells
// until SetCell fills it.
void Sheet::InsertRow(int row) { rows.insert(std::clamp<qsizetype>(row, 0, rows.size()), QStringList()); }

void Sheet::RemoveRow(int row) {
  if (row >= 0 && row < rows.size()) rows.removeAt(row);
}

QString Sheet::ToJson() const {
  QJsonArray out;
  for (const QStringList& r : rows) out.append(QJsonArray::fromStringList(r));
  return QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact));
}

// Text that doesn't parse as a JSON array gives a sheet without rows. A cell that isn't a JSON
// string, such as a number, reads as empty.
Sheet Sheet::FromJson(const QString& json) {
  Sheet s;
  for (const QJsonValue& r : QJsonDocument::fromJson(json.toUtf8()).array()) {
    QStringList cells;
    for (const QJsonValue& c : r.toArray()) cells << c.toString();
    s.rows.append(cells);
  }
  return s;
}

BookList::BookList(DbConnection& conn, QString systemId) : conn_(conn), systemId_(std::move(systemId)) {}

void BookList::Refresh() {
  EnsureTable(conn_);
  entries_.clear();
  auto rs = conn_.OpenRecordset(
      QStringLiteral("SELECT iId, cName, iGroup FROM GL_CustomTable WHERE cSysID = ? ORDER BY cName, iId"),
      dbOpenSnapshot, {systemId_});
  for (; !rs->Eof(); rs->MoveNext())
    entries_.append({static_cast<int>(rs->Int(QStringLiteral("iId"))), rs->Text(QStringLiteral("cName")),
                     static_cast<int>(rs->Int(QStringLiteral("iGroup")))});
}

// Counts from the entries of the last Refresh: groups 2 and 5 give "6", and an empty list gives
// "1".
QString BookList::NewTableGroup() const {
  int top = 0;
  for (const Entry& e : entries_) top = std::max(top, e.group);
  return QString::number(top + 1);
}

UserReport::UserReport(DbConnection& conn, QString systemId, DbConnection* workDb)
    : conn_(conn), systemId_(std::move(systemId)), workDb_(workDb) {}

bool UserReport::OpenReport() {
  EnsureTable(conn_);
  if (ReportId == -1) {
    Title.clear();
    TitlePart = Sheet{};
    DataPart = Sheet{};
    Part = 0;
    return true;
  }
  auto rs = conn_.OpenRecordset(
      QStringLiteral(
          "SELECT cName, cTitle, iGroup, cTitleSheet, cDataSheet FROM GL_CustomTable WHERE iId = ? AND "
          "cSysID = ?"),
      dbOpenSnapshot, {ReportId, systemId_});
  // Returns before any field is assigned, so a missing id or one of another system leaves the
  // loaded report as it was.
  if (rs->Eof()) return false;
  ReportName = rs->Text(QStringLiteral("cName"));
  Title = rs->Text(QStringLiteral("cTitle"));
  GroupId = static_cast<int>(rs->Int(QStringLiteral("iGroup")));
  TitlePart = Sheet::FromJson(rs->Text(QStringLiteral("cTitleSheet")));
  DataPart = Sheet::FromJson(rs->Text(QStringLiteral("cDataSheet")));
  Part = 0;
  return true;
}

void UserReport::SaveReport(const QString& name) {
  const QString n = name.trimmed();
  if (n.isEmpty()) throw SaveError{QStringLiteral("表名不能为空！")};
  EnsureTable(conn_);
  // The order matches the first six placeholders of both the UPDATE and the INSERT below; each
  // statement appends its own remaining values.
  const QVariantList values{n,
                            Title,
                            UserId,
                            TitlePart.ToJson(),
                            DataPart.ToJson(),
                            QDateTime::currentDateTime().toString(Qt::ISODate)};
  DbTransaction txn(conn_);
  // The report's own row is excluded, so saving under an unchanged name passes. With ReportId -1
  // no stored positive id is excluded.
  if (conn_.Exists(QStringLiteral("SELECT 1 FROM GL_CustomTable WHERE cSysID = ? AND cName = ? AND iId <> ?"),
                   {systemId_, n, ReportId}))
    throw SaveError{QStringLiteral("表名已存在！")};
  // A positive id whose row has since gone falls through to the INSERT and gets a new id.
  if (ReportId > 0 &&
      conn_.Exists(QStringLiteral("SELECT 1 FROM GL_CustomTable WHERE iId = ? AND cSysID = ?"),
                   {ReportId, systemId_})) {
    conn_.Execute(
        QStringLiteral("UPDATE GL_CustomTable SET cName = ?, cTitle = ?, cUserId = ?, cTitleSheet = ?, "
                       "cDataSheet = ?, dSaved = ? WHERE iId = ?"),
        QVariantList(values) << ReportId);
  } else {
    conn_.Execute(
        QStringLiteral("INSERT INTO GL_CustomTable (cName, cTitle, cUserId, cTitleSheet, cDataSheet, "
                       "dSaved, iGroup, cSysID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        QVariantList(values) << GroupId << systemId_);
    // The new id is found by name and system, a pair the check above has just shown to be unused.
    ReportId = conn_
                   .Scalar(QStringLiteral("SELECT iId FROM GL_CustomTable WHERE cSysID = ? AND cName = ?"),
                           {systemId_, n})
                   .toInt();
  }
  txn.Commit();
  ReportName = n;
}

bool UserReport::DeleteReport(bool confirmed) {
  // Nothing chosen passes 0: that deletes nothing.
  if (!confirmed || ReportId < 1) return false;
  EnsureTable(conn_);
  return conn_.Execute(QStringLiteral("DELETE FROM GL_CustomTable WHERE iId = ? AND cSysID = ?"),
                       {ReportId, systemId_}) > 0;
}

// "@0" to "@3" set a fixed text from what follows the digit: "@1ABC" stores "ABC" in slot 1, and
// "@1" alone empties it. Unknown commands do nothing.
void UserReport::Command(const QString& text, const QString& argument) {
  if (text.size() >= 2 && text[0] == u'@' && text[1] >= u'0' && text[1] <= u'3') {
    fixed_[text[1].unicode() - u'0'] = text.mid(2);
  } else if (text == QLatin1String("Save as")) {
    const int keep = ReportId;
    // Forces SaveReport to insert a copy and to reject the current name too. On success ReportId
    // moves to the copy; on failure the old id returns.
    ReportId = -1;
    try {
      SaveReport(argument);
    } catch (...) {
      ReportId = keep;
      throw;
    }
  } else if (text == QLatin1String("Terminate")) {
    ReportId = 0;
  }
}

int UserReport::Print(TablePrintControl& ctl) {
  if (!workDb_) throw DbError(-1, QStringLiteral("没有本地工作库，不能打印！"));
  DbConnection& work = *workDb_;
  // A table left by a print that failed would stop the next one.
  DropDynTemplet(work);
  work.Execute(
      QStringLiteral("CREATE TABLE DynTemplet (iType INTEGER, iX INTEGER, iY INTEGER, iW INTEGER, iH "
                     "INTEGER, cFontName TEXT, iFontSize INTEGER, cText TEXT, iSection INTEGER, iAlignment "
                     "INTEGER, cFontAttr TEXT)"));
  int result = -1;
  try {
    for (int i = 0; i < fixed_.size(); ++i)
      work.Execute(QStringLiteral("INSERT INTO DynTemplet (iType, iSection, cText) VALUES (?, 0, ?)"),
                   {i, fixed_[i]});
    // At least two columns, so the second heading row always has two separate halves.
    const int cols = std::max({TitlePart.Cols(), DataPart.Cols(), 2});
    // The heading is the title row, the second row and the title part: 4 title-part rows make 6.
    SheetGrid grid(cols, static_cast<int>(TitlePart.rows.size()) + 2);
    grid.AddRow({fixed_[0]});
    QStringList second(cols);
    second[0] = fixed_[1];
    second[cols / 2] = fixed_[2];
    grid.AddRow(second);
    for (const QStringList& r : TitlePart.rows) grid.AddRow(r);
    for (const QStringList& r : DataPart.rows) grid.AddRow(r);
    // Added after the data rows, so this text closes the body and does not repeat with the
    // heading.
    grid.AddRow({fixed_[3]});
    ctl.SetobjrtpBodyGrid(&grid);
    // Sized for its figures and texts and fitted to one sheet across as
    // every table the system prints.
    basPrnUse::FitTablePage(ctl, QString(), PrnBindEnv{});
    result = ctl.rtpPrinting();
    // The control holds the address of a local grid, so it is detached before the block ends and
    // the grid is destroyed.
    ctl.SetobjrtpBodyGrid(nullptr);
  } catch (...) {
    ctl.SetobjrtpBodyGrid(nullptr);
    DropDynTemplet(work);
    throw;
  }
  DropDynTemplet(work);
  return result;
}

}  // namespace CustomTables
