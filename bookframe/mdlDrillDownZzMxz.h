// The drill router between the general and the detail ledgers of the
// auxiliary subsystems: a general ledger's 明细 goes down to its detail
// ledger, a detail ledger's 总账 up to its general ledger, the balance
// table's auxiliary drill into the general ledger of an account. Every drill
// runs the same steps (the task gate unless the target is open, the target
// opened by name through LedgerWindows with the source's conditions as
// arguments, the id given back when nothing opened); each procedure names
// its target and turns the source's view into the target's members.
#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

class EngineReporter;
class LedgerEnv;
class QObject;

namespace mdlDrillDownZzMxz {

// What a drill needs of the program: whether a window with a caption is
// open, and the task gate (take: true when granted, the refusal said by
// the gate; release gives an id back).
struct DrillServices {
  std::function<bool(const QString& caption)> isOpen;
  std::function<bool(const QString& id)> take;
  std::function<void(const QString& id)> release;
};

// A target window: the name it is registered under (its caption, also the
// caption looked for), its window name and the function id it runs under.
struct DrillTarget {
  QString name;    // "部门科目明细账"
  QString window;  // "frmBmKmMXZ"
  QString funcId;  // "GL110201"
};

enum class DrillResult {
  Opened,    // the target's opener ran
  Refused,   // the gate refused; nothing was opened or changed
  NotBuilt,  // nobody registered the target (said through the reporter)
  Failed,    // the opener failed (said); the id taken was given back
};

// The common steps. `args` are the target's members; the opener hears them
// with "funcId" (the id taken, which the target gives back when it closes,
// "" when the target was open already), "launcher" (`procedure`) and
// "window" added.
DrillResult Drill(const DrillTarget& target, const QString& procedure, QVariantMap args,
                  const DrillServices& services, EngineReporter& reporter, QObject* owner = nullptr);

// ---- the department ledgers -------------------------------------------

// The targets of the department drills.
const DrillTarget& BmKmZZ();   // 部门科目总账
const DrillTarget& BmBmZZ();   // 部门总账
const DrillTarget& BmSLZZ();   // 部门三栏总账
const DrillTarget& BmKmMxz();  // 部门科目明细账
const DrillTarget& BmMxz();    // 部门明细账
const DrillTarget& BmSLMxz();  // 部门三栏明细账

// The conditions a department drill carries, as the source shows them.
struct BmDrill {
  // "code name" as an account box lists it (a bare code from the balance
  // table); only the code before the first blank is handed on.
  QString account;
  // A department as its box shows it (code or name), resolved through the
  // department archive; or a department code where the procedure says so.
  QString dept;
  int m1 = 1, m2 = 1;  // first and last month, 1 to 12
  bool include = false;
  QString format;    // the source's book format; empty leaves the target's
  QString bm1, bm2;  // department range (codes), empty for an open end
  bool fromBalanceTable = false;
};

// The arguments of each drill (tested alone), and the drills themselves.
// Up to the general ledger by account (from the balance table: no range,
// no format).
QVariantMap BmKmZZArgs(const BmDrill& d);
DrillResult DrillBmKmZZ(const BmDrill& d, const DrillServices& s, EngineReporter& r,
                        QObject* owner = nullptr);
// Down to the detail ledger by account, with the account's end flag.
QVariantMap BmKmMxzArgs(LedgerEnv& env, const BmDrill& d);
DrillResult DrillBmKmMxz(LedgerEnv& env, const BmDrill& d, const DrillServices& s, EngineReporter& r,
                         QObject* owner = nullptr);
// Up to the general ledger by department; `d.dept` is the department code.
QVariantMap BmBmZZArgs(const BmDrill& d);
DrillResult DrillBmBmZZ(const BmDrill& d, const DrillServices& s, EngineReporter& r,
                        QObject* owner = nullptr);
// Down to the detail ledger of a department shown as its text.
QVariantMap BmMxzArgs(LedgerEnv& env, const BmDrill& d);
DrillResult DrillBmMxz(LedgerEnv& env, const BmDrill& d, const DrillServices& s, EngineReporter& r,
                       QObject* owner = nullptr);
// Up to the three-column general ledger of an account and a department text.
QVariantMap BmSLZZArgs(LedgerEnv& env, const BmDrill& d);
DrillResult DrillBmSLZZ(LedgerEnv& env, const BmDrill& d, const DrillServices& s, EngineReporter& r,
                        QObject* owner = nullptr);
// Down to the three-column detail ledger of one month (d.m1 = d.m2 = the
// month of the row), with both end flags.
QVariantMap BmSLMxzArgs(LedgerEnv& env, const BmDrill& d);
DrillResult DrillBmSLMxz(LedgerEnv& env, const BmDrill& d, const DrillServices& s, EngineReporter& r,
                         QObject* owner = nullptr);

// The month a three-column general ledger drills into: the text of the
// row's last (hidden) cell, on a data row (row >= fixedRows); 0 when the row
// names no month, and the source says kMonthHint.
int MonthOfRow(int row, int fixedRows, const QString& lastCell);
inline const QString kMonthHint = QStringLiteral("请把光标指向要联查的月份.");

}  // namespace mdlDrillDownZzMxz
