// What the department, project and individual ledgers print around their
// grid: the report key's header and tail rows, the print template name, the
// account text of the headers, and the one-row work tables that carry the
// rows to the print control's title and tail templates.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

class LedgerEnv;

namespace mdlBmXmPrint {

// The captions and visibility of a window's labels and boxes, by control
// name ("lblHead", "lblMonth", "lblsl" ...), and the window's class name
// ("frmGrGrYe"); the window fills it just before it prints.
struct WindowTexts {
  QString windowName;
  struct Label {
    QString caption;
    bool visible = true;
  };
  QHash<QString, Label> labels;

  WindowTexts& With(const QString& name, const QString& caption, bool visible = true) {
    labels.insert(name, {caption, visible});
    return *this;
  }
  QString Caption(const QString& name) const { return labels.value(name).caption; }
  bool Visible(const QString& name) const { return labels.contains(name) && labels.value(name).visible; }
};

// The optional arguments of a print (empty when the window passes none).
struct PrintArgs {
  QString account;                // account code
  QString dept;                   // department code, or the department / category text the key says
  QString item;                   // project item code
  QString itemClass;              // project class code
  QString person;                 // individual text
  QString letter;                 // the letter text of a dunning letter (GrCkd, DwCkd)
  std::optional<int> lastRepeat;  // last grid column repeated on every page
};

// The column layouts of the header work table.
enum class HeadLayout { A, B, C, D, E };
// zbMsg: the account set's special-edition number (ZwMain::gZBMsg).
HeadLayout LayoutOf(const QString& key, int zbMsg);
bool IsIndividualKey(const QString& key);

// "Je", "Sl", "Wb", "SlWb" for the four book formats, "" for any other text.
QString StyleSuffix(const QString& style);
// The print format name of a report key and book format: it keys the
// stored page settings and the PrintEx templates ("" for an unknown key
// without a style).
QString TemplateName(const QString& key, const QString& style);

// The account text of print headers: the names of the account's grades
// joined by "/" and the code in brackets ("管理费用/办公费(660201)"); a text
// of 90 display bytes or more keeps the first grade's and the account's own
// name around ".../". A code whose length is no grade's gives its own name
// and the code.
QString KmFullName(LedgerEnv& env, const QString& code);

// One row of a work table: its column names, and a value per column (a
// null QVariant leaves the column empty: "not set").
struct WorkRow {
  QStringList columns;
  QVariantList values;
  void Add(const QString& column, const QVariant& value) {
    columns << column;
    values << value;
  }
  QVariant Value(const QString& column) const;
};

// The header row of a print of `key` in `style`, from the window's texts,
// the arguments and the archives. Database failures of the look-ups
// (DbError) reach the caller.
WorkRow HeaderRow(LedgerEnv& env, const QString& key, const QString& style, const WindowTexts& window,
                  const PrintArgs& args, int zbMsg);
// Company, operator and print date; `full` adds the bare company and
// operator names (HSDW1, ZB1) that the batch prints carry.
WorkRow TailRow(LedgerEnv& env, const QDate& today, bool full = false);

// The header row of one ledger of a three-column batch print: department
// (itemClass empty) or project, or with `person` the person's of
// department `code`. `prePrintedYear` puts the login year into the period
// column, as the fixed paper families print it.
WorkRow BatchHeaderRow(LedgerEnv& env, const WindowTexts& window, const QString& account, const QString& code,
                       const QString& itemClass, const QString& style, bool prePrintedYear,
                       const QString& person = {});

// The blanks a1..a6 of a batch ledger's header row `head` and a1..a3 of its
// tail row `tail` on pre-printed forms, whose templates print nothing else:
// the first-grade account, the account with the ledger's department,
// project or person, the year, the currency and the quantity unit of the
// format, the months; the company, the maker and the print date below.
void AddPrePrintedBlanks(LedgerEnv& env, const WindowTexts& window, const QString& account, WorkRow& head,
                         WorkRow& tail, const QDate& today);

// The header and tail work tables of one print, in the local work
// database: named by the report key, the station, the process and a
// counter, so that two windows never write one table; made with their one
// row when constructed (values bound) and dropped when the object goes, on
// every path. Throws DbError when they cannot be made (nothing is left).
class WorkTables {
 public:
  WorkTables(LedgerEnv& env, const QString& key, const WorkRow& head, const WorkRow& tail);
  ~WorkTables();
  WorkTables(const WorkTables&) = delete;
  WorkTables& operator=(const WorkTables&) = delete;
  const QString& Head() const { return head_; }
  const QString& Tail() const { return tail_; }

 private:
  void Make(const QString& name, const WorkRow& row);
  void Drop(const QString& name);
  LedgerEnv& env_;
  QString head_;
  QString tail_;
};

}  // namespace mdlBmXmPrint
