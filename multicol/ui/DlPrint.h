// Printing of the multi-column ledgers through the table print control:
// one ledger as a window shows it (打印, 预览 of the display windows), and
// the batch print of a general ledger from the months of a range, its rows
// spooled with page carry rows and the pages outside the range left out.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "books/ui/BookPrint.h"
#include "multicol/DlPrint.h"

class LedgerEnv;
class QWidget;
class IPrintGrid;
class IPrintHeader;
class TablePrintControl;
class TablePrintDocument;
struct PrnBindEnv;

namespace books {
class DigestTails;
}

namespace basPrnUse {

// What a display window hands to PrintDl.
struct DlPrintRequest {
  basDLZ::DlPrintKind kind = basDLZ::DlPrintKind::General;
  books::PrintMode mode = books::PrintMode::Preview;
  // The ledger as the window shows it: its layout and rows print as they
  // are (nothing is computed again).
  const basDLZ::DlLedger* ledger = nullptr;
  QString headingText;  // the window's month caption
  QString accountCode;  // the analysed account
  // General: the ledger's name; Dept, Person: the department code;
  // Project: the department code or empty.
  QString ledgerNameOrDept;
  QString itemClass, item;  // Project
  QString person;           // Person
  QString title;            // the window's title (Dept, Project, Person); empty: the kind's
  QWidget* parent = nullptr;
  QString pdf;  // print into this PDF file without asking (tests, exports)
};

// Prints or previews one ledger under the kind's print format (paper,
// margins, templates) with its heading row. Answers the print control's
// code, shown when it is an error (-1: refused, the reason shown: a run
// that did not finish is not printed as a book). Work-database failures
// are shown too; the work table is dropped on every path.
int PrintDl(LedgerEnv& env, const DlPrintRequest& request);

// A batch print of one general ledger (kind 1), of the department ledgers
// of a parent account (kind 2) or of its project ledgers (kind 3).
struct DlBatchRequest {
  basDLZ::DlPrintKind kind = basDLZ::DlPrintKind::General;
  books::PrintMode mode = books::PrintMode::Print;
  int startMonth = 1, endMonth = 1;  // periods 1..12
  QString startText, endText;        // the months as the window shows them
  QString ledgerName;                // General
  // Dept: the chosen department's code (its ledger takes in its
  // sub-departments); empty: each department with balances on the account.
  // Project: the department of the ledgers, or empty for all.
  QString dept;
  // Project: the class, and the project chosen (empty: each project of the
  // class with balances on the account).
  QString itemClass, item;
  std::shared_ptr<const books::DigestTails> digest;  // the summaries' options (Dept, Project)
  basDLZ::DlBatchChoice choice;
  bool printPartialLast = false;                 // 若最后一页未满页也打印
  std::function<void(const QString&)> progress;  // lblInfo
  QWidget* parent = nullptr;
  QString pdf;
  TablePrintDocument* document = nullptr;  // the one document the print goes into; null: its own
  // General: the ledger is laid out for the pre-printed forms
  // (DlLedger::InitDlTdGrid answered true) and prints onto them.
  bool prePrinted = false;
  // A batch of many ledgers says a failed one itself, naming it; the
  // control's code alone is not shown then.
  bool quietFailure = false;
};

struct DlBatchResult {
  bool printed = false;  // false after "没有可打印的数据！" or a failure told
  int code = 0;          // the print control's code
  int pages = 0;         // pages sent
  int startPage = 1;
};

// The ledger's columns and layout must be built (InitDlCols, InitDlGrid;
// the department mode for kind 2, the project mode for kind 3). Tests
// whether it prints, computes it, spools it and prints or previews the
// pages of the range. Kinds 2 and 3 do so for each department or project in
// code order into one document (its own when none is given); a preview shows the first department with something to
// print, and a cancelled print (1000, 1003) ends the batch.
DlBatchResult PrintDlBatch(LedgerEnv& env, basDLZ::DlLedger& ledger, const DlBatchRequest& request);

// Makes sure the account set holds the multi-column layouts of the
// pre-printed forms: without the main page's layout the paper family's
// layouts are imported again. False when that fails (logged); the ledger
// then prints on plain paper.
bool CheckDlTdFormat(LedgerEnv& env);

// The names of a heading row from the environment.
basDLZ::DlHeadingNames DlNames(LedgerEnv& env, basDLZ::DlPrintKind kind, const QString& accountCode,
                               const QString& ledgerNameOrDept, const QString& itemClass = {},
                               const QString& item = {}, const QString& person = {});

// Binds `ctl` to `grid` under the kind's format, its stored page set-up and
// the multi-column title and tail (unless the account set gave the format
// templates of its own).
void BindDl(LedgerEnv& env, TablePrintControl& ctl, IPrintGrid* grid, IPrintHeader* header,
            basDLZ::DlPrintKind kind, const QString& workTable);

// The multi-column title and tail in place of the shared default ones,
// whose six fields are of another order: for a control bound by InitPrnCtl
// to a heading row of the multi-column fields a1..a10.
void UseDlTemplates(TablePrintControl& ctl, const PrnBindEnv& bind);

}  // namespace basPrnUse
