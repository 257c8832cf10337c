// What a printed multi-column ledger is made of before it is drawn: the
// heading row its title and tail read, the page carry rows between its
// pages, and which pages of a batch print. The drawing itself is the print
// control's (multicol/ui/DlPrint).
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "multicol/DlEngine.h"
#include "multicol/DlLayout.h"

namespace books {
class PrintSpool;
}

namespace basDLZ {

// Which multi-column ledger is printed; the value is the kind of the print
// launchers and windows.
enum class DlPrintKind { General = 1, Dept = 2, Project = 3, Person = 4 };

// The print template of a kind ("GLDl", "GLBmDl", "GLXmDl", "GLGrDl").
QString DlPrintFormat(DlPrintKind kind);

// The names the heading row shows, looked up by the caller.
struct DlHeadingNames {
  QString accountCode, accountName;
  QString currency;  // home-currency name
  QString company, user;
  QString today;       // "yyyy.MM.dd"
  QString ledgerName;  // General
  QString deptName;    // Dept, Person; Project when a department is given
  QString itemName;    // Project
  QString personName;  // Person
  // Dept, Project, Person: the title as the window heads the ledger; empty:
  // the kind's own ("部门多栏账", "项目多栏账", "个人往来多栏账").
  QString title;
};

// The title a ledger of the kind prints under (General: its name).
QString DlPrintTitle(DlPrintKind kind, const DlHeadingNames& names);

// The ten texts a1..a10 of the print of a ledger a window shows; a1 is the
// window's month caption.
QStringList DlPrintHeading(DlPrintKind kind, const QString& headingText, const DlHeadingNames& names);

// The twelve texts a1..a12 of a batch print over the months shown as
// startText to endText. On pre-printed paper (not of book format 6) a1 is
// the login year alone and the currency stands apart from its label.
QStringList DlBatchHeading(DlPrintKind kind, const QString& startText, const QString& endText,
                           const DlHeadingNames& names, bool prePrinted = false, int loginYear = 0);

// The grid columns a page carry row sums (the lines' figures of the page
// and the pages before it in the month) and those it repeats from the row
// before the break (direction and balance).
struct DlCarryColumns {
  std::vector<int> summed, carried;
};
DlCarryColumns CarryColumnsOf(const DlLayout& layout);

// The ledger's rows spooled as printed rows of `rowsPerPage` body rows a
// page: a page followed by another ends with "过次页" and the next begins
// with "承前页". firstPrinted is the printed row of the first line dated in
// `fromMonth` or later (-1 when there is none); pass fromMonth 0 to take the
// first row.
struct DlSpooled {
  int rows = 0;
  int firstPrinted = -1;
};
DlSpooled SpoolDlRows(const DlLedger& ledger, int rowsPerPage, const DlCarryColumns& carry, int fromMonth,
                      books::PrintSpool& spool);

// The same a row at a time, as the ledger's run hands its rows over: the
// carry rows' sums and the last row's texts are all it keeps.
class DlRowSpooler {
 public:
  DlRowSpooler(const DlLedger& ledger, int rowsPerPage, const DlCarryColumns& carry, int fromMonth,
               books::PrintSpool& spool);
  ~DlRowSpooler();
  DlRowSpooler(const DlRowSpooler&) = delete;
  DlRowSpooler& operator=(const DlRowSpooler&) = delete;
  void Add(const books::BookRow& row, const std::vector<DlCell>& cells);
  const DlSpooled& Result() const { return out_; }

 private:
  void CarryRow(const QString& label);
  class Sums;
  const DlLedger& ledger_;
  int rowsPerPage_;
  DlCarryColumns carry_;
  int fromMonth_;
  books::PrintSpool& spool_;
  std::unique_ptr<Sums> sums_;
  QStringList last_;
  int pageRows_ = 0;
  DlSpooled out_;
};

// Runs the ledger's query straight into `spool` as SpoolDlRows spools a
// ledger: no row is held, whatever the ledger's length. `run` hears how
// the run ended (a run cut short spools the rows made so far).
DlSpooled LoadSpooledDl(DlLedger& ledger, const DlQuery& query, EngineReporter& reporter, int rowsPerPage,
                        int fromMonth, books::PrintSpool& spool, books::BookResult& run);

// The printed part of a spooled ledger: the whole pages before its first
// printed row left out (their count + 1 is the first page's number), and
// an incomplete last page unless printPartialLast. Nothing to print: rows 0.
struct DlPagePlan {
  int firstRow = 0;
  int rows = 0;
  int startPage = 1;
};
DlPagePlan PlanDlPages(const DlSpooled& spooled, int rowsPerPage, bool printPartialLast);

// Whether a ledger of a batch prints, from its posted movement from the
// start month on and its opening at the start month. Pages numbered by the
// year print only with movement.
struct DlBatchChoice {
  bool numberByYear = false;
  bool allNone = false;  // 无期初余额,本期无发生也打
  bool haveQc = false;   // 有期初余额但本期无发生也打印
};
bool DlLedgerPrints(DbConnection& conn, const std::vector<DlColumn>& cols, int startMonth,
                    const DlBatchChoice& choice);
// The same for the ledger of one department on a parent account, from the
// department's balances (without persons) and lines under the account.
bool DlDeptLedgerPrints(DbConnection& conn, const QString& account, const QString& dept, int startMonth,
                        const DlBatchChoice& choice);

// The same for the ledger of one project (of one department when given,
// its sub-departments taken in) on a parent account.
bool DlProjectLedgerPrints(DbConnection& conn, const QString& account, const QString& itemClass, const QString& item,
                           const QString& dept, int startMonth, const DlBatchChoice& choice);
// The projects of `itemClass` a project batch visits, by code: those with
// balances on the account's sub-accounts, of the department (and its
// sub-departments, without persons) when one is given. Throws DbError.
QStringList DlBatchProjects(DbConnection& conn, const QString& account, const QString& itemClass,
                            const QString& dept);

// The departments a department batch visits, by code: those with balances
// (without persons) on the account's sub-accounts; with a chosen department
// only those of its own code or under it. Throws DbError.
QStringList DlBatchDepts(DbConnection& conn, const QString& account, const QString& dept);

// The first month a batch computes from: the start month, or when pages
// are numbered by the year the year's first month of the books.
int DlFirstComputedMonth(int startMonth, bool numberByYear, int startYear, int startPeriod, int loginYear);

}  // namespace basDLZ
