// Custom tables of 账表管理: tables the user lays out as two sheets of cells,
// a title part (the heading rows) and a data part (the body), kept in the
// account-set table GL_CustomTable and printed through the table print
// control. The book-management list and the report control of the windows
// work through these two classes.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class DbConnection;
class TablePrintControl;

namespace CustomTables {

// A sheet of cells: rows of texts (a short row has empty cells after it).
struct Sheet {
  QList<QStringList> rows;
  int Cols() const;
  QString Cell(int row, int col) const;
  void SetCell(int row, int col, const QString& text);
  // Inserts an empty row before `row` (at the end when row is beyond it);
  // removes a row (nothing for a row that is not there).
  void InsertRow(int row);
  void RemoveRow(int row);
  QString ToJson() const;
  static Sheet FromJson(const QString& json);
};

// One entry of the book-management list.
struct Entry {
  int id = 0;
  QString name;
  int group = 0;
};

// The list of a system's tables (KVzbgl): Refresh, the chosen id, the group
// number for a new table.
class BookList {
 public:
  BookList(DbConnection& conn, QString systemId);
  // (Re)loads the list, by name. Makes the table when the account set was
  // made before custom tables existed.
  void Refresh();
  const QList<Entry>& Entries() const { return entries_; }
  QString CurrentId;  // id of the chosen table, as text ("" when none)
  // The group a new table joins: one above the highest, as text.
  QString NewTableGroup() const;

 private:
  DbConnection& conn_;
  QString systemId_;
  QList<Entry> entries_;
};

// The report control (UserReport): the open table and its commands.
class UserReport {
 public:
  UserReport(DbConnection& conn, QString systemId, DbConnection* workDb);

  int ReportId = 0;  // -1: a new table
  QString ReportName;
  int GroupId = 0;
  QString UserId;
  bool UserFlag = false;

  QString Title;
  Sheet TitlePart;
  Sheet DataPart;
  int Part = 0;  // the part shown: 0 data, 1 title

  // Opens ReportId (-1: a new empty table). False when there is no such table.
  bool OpenReport();
  void ShowPart(int part) { Part = part == 1 ? 1 : 0; }
  // Stores the open table under `name` (a new one gets its id); DbError on
  // failure, "表名不能为空！" / "表名已存在！" as SaveError when refused.
  void SaveReport(const QString& name);
  // Deletes the table of ReportId; an id below 1 (nothing chosen) deletes
  // nothing. Answers whether a table was deleted.
  bool DeleteReport(bool confirmed);

  // Text commands: "Save as" (the name in `argument`), "Print", "Terminate",
  // and the fixed texts "@0".."@3" of the printout.
  void Command(const QString& text, const QString& argument = {});
  const QStringList& FixedTexts() const { return fixed_; }

  // Prints the open table through `ctl` (bound here): DynTemplet is made in
  // the work database before and dropped after, also when the print fails.
  // Answers the control's result (0 done).
  int Print(TablePrintControl& ctl);

 private:
  DbConnection& conn_;
  QString systemId_;
  DbConnection* workDb_;
  QStringList fixed_{QString(), QString(), QString(), QString()};
};

// A refusal of SaveReport, for the user.
struct SaveError {
  QString text;
};

}  // namespace CustomTables
