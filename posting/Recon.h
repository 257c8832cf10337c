// The reconciliation engine: upper accounts against their sub-accounts,
// leaf accounts against the posted voucher lines, account balances against
// auxiliary balances and auxiliary balances against the voucher lines, for a
// month or for the opening balances. Every difference becomes a row of
// gl_merror owned by the running station; each check answers how many rows
// it wrote.
//
// Each comparison is one set-based statement (a grouped query, or two work
// tables of this connection and their join) read once in account order; the
// values are compared in memory. The checks of a run share what they read:
// a period's voucher lines grouped by account and every key, its auxiliary
// balances, and the lines' running sums from the opening up to the month
// for the kinds compared by balance, each read once and kept in work tables
// of this connection (a month after the last one checked adds only its own
// lines). So the checks of one run compare the books as the run first read
// them; every window starts its run with BeginRun, which lets them go.
// Progress and the stop request go through the EngineReporter: once
// StepProgress answers false the run is stopped and every further check
// returns at once until ResetStop.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <functional>

class DbConnection;
class EngineReporter;
class LedgerEnv;

namespace mduDUIZ {

// Messages of an error row.
inline constexpr const char* kBalance = "金额余额不平";
inline constexpr const char* kDebit = "借方金额不平";
inline constexpr const char* kCredit = "贷方金额不平";
inline constexpr const char* kForeignBalance = "外币余额不平";
inline constexpr const char* kQtyBalance = "数量余额不平";
inline constexpr const char* kForeignDebit = "借方外币不平";
inline constexpr const char* kForeignCredit = "贷方外币不平";
inline constexpr const char* kQtyDebit = "借方数量不平";
inline constexpr const char* kQtyCredit = "贷方数量不平";

inline constexpr const char* kOpeningMonth = "期初对账";
inline constexpr const char* kLevelsType = "总账 -- 上下级";
inline constexpr const char* kLinesType = "总账--明细账";

// One stored difference.
struct ErrRow {
  QString checkType, month, code, codeName, assName;
  double total = 0, detail = 0;  // amounts in yuan (four decimals) or quantities
  QString msg;
};

// Who shows the progress texts: the stage texts differ a little between the
// opening reconciliation, the reconciliation window and the closing wizard.
enum class Caller { Opening, Window, Closing };

// What the opening run shows beside each of its six steps.
enum class StepState { Waiting, Running, Passed, Failed };

struct QcDzResult {
  bool ok = true;        // no step that ran wrote an error row
  bool stopped = false;  // the user stopped the run
  QString finalText;     // "期初对账完毕！" or "期初对账中断！"
  std::array<StepState, 6> steps{};
  int errors = 0;
};

class Recon {
 public:
  // The engine works on env.Conn() and reads the month texts, options,
  // start and login dates and archive names from `env`.
  Recon(LedgerEnv& env, EngineReporter& reporter, Caller caller = Caller::Window);
  // Drops the work tables the run kept.
  ~Recon();
  Recon(const Recon&) = delete;
  Recon& operator=(const Recon&) = delete;

  // The owner of this station's error rows: host and operator.
  static QString StationKey(LedgerEnv& env);
  const QString& Station() const { return station_; }

  // Empties this station's rows and starts a new run, which reads the books
  // afresh; every window calls it before a run. Rows of other stations stay.
  void BeginRun();
  // Whether this station's last run left rows, and those rows in order.
  bool HasErrors();
  QList<ErrRow> Errors();
  static QList<ErrRow> Errors(DbConnection& conn, const QString& station);

  bool Stopped() const { return stopped_; }
  // Clears a stop left from an earlier run.
  void ResetStop() { stopped_ = false; }

  // ---- the checks: each answers the rows it wrote -----------------------
  // period: the month 1..12, or for the openings the mid-year start flag
  // (1 when the ledger started in the login year after month 1).
  int CheckLevels(int period, bool opening = false);
  // CheckLevels' statement, its two values the period of its balances.
  static QString LevelsSelect(int period, bool opening);
  int CheckLeafLines(int month, bool opening = false);
  // kind: one letter A..J (individual, customer, supplier, department,
  // project, customer-department, supplier-department, department-project,
  // customer-project, supplier-project).
  int CheckZzAss(QChar kind, int period, bool opening = false);
  int CheckAssLines(QChar kind, int period, bool opening = false);

  // ---- the monthly runs, each one group of checks ------------------------
  int CheckZzMx(int month, bool opening = false);
  int CheckBm(int month, bool opening = false);
  int CheckCus(int month, bool opening = false);
  int CheckVen(int month, bool opening = false);
  int CheckGr(int month, bool opening = false);
  int CheckXm(int month, bool opening = false);

  // The opening reconciliation, step by step; onStep(label, state) is told
  // when a step of the six labels starts and ends. The caller has emptied
  // the station's rows (BeginRun).
  QcDzResult RunQcDz(const std::function<void(int, StepState)>& onStep = {});
  // The mid-year start flag of the openings.
  int MidYearFlag() const;

  // Display name of an auxiliary key (kind letter, key columns).
  QString AssKeyName(QChar kind, const QString& dept, const QString& person, const QString& cus,
                     const QString& sup, const QString& itemClass, const QString& item);

 private:
  struct Pending;
  QString stageText(const QString& stage, bool dots = true) const;
  QString monthText(int period, bool opening) const;
  // Reads progress; false once the user asked to stop.
  bool step(qint64 done);
  int flush(const QList<ErrRow>& rows);

  // The work tables the checks share, each made on its first use in a run:
  // the period's posted lines grouped by account and every key (sums of the
  // six movements and of the three balances), the period's auxiliary
  // balances (signed closing and opening balances, movements), and the
  // running balances of the lines of months 0..month of a kind compared by
  // balance, grouped by the kind's keys. Each answers the table's name.
  QString lineSet(int period);
  QString balanceSet(int period);
  QString runningLines(QChar kind, int month);
  // Folds the lines of `source` (a line set's form) into every kind's
  // running balances.
  void foldRunning(const QString& source);
  void indexByAccount(const QString& table);
  void dropSets();
  void dropRunning();
  QString workName(const char* name) const;

  int serial_ = 0;  // keeps this object's work tables apart from another's
  int linePeriod_ = -1, balancePeriod_ = -1;
  int runningMonth_ = -1;  // the last month the running balances hold; -1 none
  int runningFlip_ = 0;    // which of each kind's two tables holds them
  bool runningMade_ = false;
  LedgerEnv& env_;
  DbConnection& conn_;
  EngineReporter& reporter_;
  Caller caller_;
  QString station_;
  qint64 run_ = 0;
  bool stopped_ = false;
  double qtyTolerance_ = 0.01;
};

}  // namespace mduDUIZ
