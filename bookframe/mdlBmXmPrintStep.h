// The print and preview of the department, project and individual ledger
// windows through the table print control, their page setup, and the print
// step of one ledger of the three-column detail-ledger batch prints. The
// windows gather their texts and grids; this layer writes the work tables,
// binds the control and reports the outcome.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

#include "bookframe/mdlBmXmPrint.h"

class IPrintGrid;
class IPrintHeader;
class IPrintUi;
class LedgerEnv;
class TablePrintControl;
struct PrnBindEnv;

namespace mdlBmXmPrint {

// Actions of these prints: 1 preview, 2 print; any other number writes the
// work tables and prints nothing.
constexpr int kPreview = 1;
constexpr int kPrint = 2;

// How a bound control is previewed or printed: by the control's own jobs,
// unless a batch collects every ledger's pages into one document. The
// control's own preview is modal and returns when it has closed.
class LedgerOutput {
 public:
  virtual ~LedgerOutput() = default;
  virtual int Preview(TablePrintControl& ctl);
  virtual int Print(TablePrintControl& ctl);
};

// What a window hands to the print: its control, the grid the key prints
// (ReVivo1, ReVivo2 or kvGrdDis as the window shows it) and, for "BmSZ" and
// "XmTJ", the header control and the window's bBmXm.
struct PrintTarget {
  TablePrintControl* ctl = nullptr;
  IPrintGrid* grid = nullptr;
  IPrintHeader* header = nullptr;
  bool bBmXm = false;
  LedgerOutput* output = nullptr;  // null: the control's own jobs
  IPrintUi* ui = nullptr;          // messages; null: the control's default windows
  // A batch says a failed ledger itself, naming it (the code's message is
  // not shown then).
  std::function<void(int code)> failed;
};

// The print template files of a format name: the PrintEx row's title and
// tail names, the ledgers' own "auxledger" (the dunning letters'
// "auxletter") in place of the shared default "printdef", whose fields
// these work tables do not have.
QStringList LedgerTemplates(LedgerEnv& env, const QString& formatName);
// The same with the binding's messages and memory of what was said.
QStringList LedgerTemplates(const PrnBindEnv& bind, const QString& formatName);

// Prints (action 2) or previews (1) a window's grid under its report key.
// True when the control succeeded or nothing was asked; false after the
// control's code was shown. Work-database failures (DbError) reach the
// caller; the work tables are gone on every path.
bool PrintProcess(LedgerEnv& env, const QString& key, const WindowTexts& window, const QString& style,
                  int action, const PrintArgs& args, const PrintTarget& target, int zbMsg,
                  const QDate& today);

// Page setup of a report key in a book format ("金额式" when none is given).
void PrnSetup(LedgerEnv& env, TablePrintControl& ctl, const QString& key, const QString& style = {});

// The batch window's members that the print step reads and sets.
struct BatchWindow {
  TablePrintControl* ctl = nullptr;
  IPrintGrid* grid = nullptr;        // grdBmKm, one ledger's rows
  IPrintHeader* header = nullptr;    // Header1
  WindowTexts texts;                 // lblMonth, lblsl, lblwb
  int oneLines = 0;                  // body rows per page
  int startPageNum = 1;              // number of this ledger's first page
  bool dialogShowFirstFlag = false;  // the setup dialog was offered in this run
  bool noFormSaid = false;           // the run said that its style has no pre-printed form
  bool haveDataFlag = false;         // a ledger was printed
  bool bShutDown = false;            // stop the batch
  // Pre-printed paper: the width list of the grid layout (0.1 mm a column)
  // and how the window gives its grid and header a column width.
  QList<int> tdWidths;
  std::function<void(int col, int width)> setColWidth;
  std::function<void()> processEvents;  // lets the stop button be pressed
  LedgerOutput* output = nullptr;
  // A ledger that failed to print (a code other than 0 and 67): the batch
  // window says it naming the ledger and answers true to go on. Unset: the
  // code's message alone, and the run stops.
  std::function<bool(int code)> failed;
};

// Options of the account set that decide pre-printed printing.
struct PaperChoice {
  bool proofFitPrt = false;  // books printed on pre-printed forms
  int tdFormat = 0;          // the paper family, 0 to 7
};

// The print step of one ledger of a three-column detail-ledger batch:
// department (itemClass empty, `code` the department) or project (`code`
// the item of class itemClass). True when the ledger was previewed or
// printed (or the action was neither); false when the batch was stopped or
// the control failed (shown, and bShutDown set unless the ledger had no
// rows, code 67).
// With `person` (its code) the ledger is the person's of department
// `code`: the individual books' templates, header and pre-printed tables.
bool PrintSLMxz(LedgerEnv& env, BatchWindow& w, const QString& account, const QString& code,
                const QString& itemClass, const QString& style, int action, const PaperChoice& paper,
                const QDate& today, const QString& person = {});

}  // namespace mdlBmXmPrint
