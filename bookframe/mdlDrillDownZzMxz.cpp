// The drill router; see mdlDrillDownZzMxz.h.
#include "bookframe/mdlDrillDownZzMxz.h"

#include "bookframe/LedgerWindows.h"
#include "outside/LedgerEnv.h"
#include "outside/LedgerRecords.h"

namespace mdlDrillDownZzMxz {
namespace {

// Takes the code from a "code name" text: " 1001 Cash" gives "1001". Trimming comes first, since a
// leading space would make the first section empty. A text without a space is returned whole, an
// empty one stays empty.
QString CodeOf(const QString& accountText) { return accountText.trimmed().section(QLatin1Char(' '), 0, 0); }

// The members every department drill hands on.
QVariantMap Common(const BmDrill& d) {
  // An empty format leaves the bookFormat key out altogether instead of handing on an empty value.
  QVariantMap a{
      {QStringLiteral("m1"), d.m1}, {QStringLiteral("m2"), d.m2}, {QStringLiteral("Include"), d.include}};
  if (!d.format.isEmpty()) a.insert(QStringLiteral("bookFormat"), d.format);
  return a;
}

// A refusal of the target's own click handlers while the drill fills it.
void Guards(QVariantMap& a, std::initializer_list<const char*> names) {
  // Each guard goes with a selection the same argument builder sets: cboKmFlag with SelKmCode,
  // RefGridBmFlag with SelBmCode. A builder that sets both codes needs both guards.
  for (const char* n : names) a.insert(QString::fromLatin1(n), true);
}

}  // namespace

// Runs in a fixed order: check that the target exists, claim its function id, open the window, and
// give the id back if opening fails. `args` is a copy, so the entries added here do not reach the
// caller's map.
DrillResult Drill(const DrillTarget& target, const QString& procedure, QVariantMap args,
                  const DrillServices& services, EngineReporter& reporter, QObject* owner) {
  // Comes before the id is claimed, so that this early return has nothing to release.
  if (!LedgerWindows::IsAvailable(target.name)) {
    LedgerWindows::Open(target.name, {}, reporter, owner);  // says it is not there yet
    return DrillResult::NotBuilt;
  }
  // insert replaces an existing entry, so launcher, window and funcId set here win over the same
  // keys in the caller's arguments.
  args.insert(QStringLiteral("launcher"), procedure);
  args.insert(QStringLiteral("window"), target.window);
  // An open target still holds its function: no second id is taken.
  const bool open = services.isOpen && services.isOpen(target.name);
  // Stays empty when the target is already open; that is how the steps below know whether this
  // call claimed an id.
  QString taken;
  if (!open) {
    // Without a `take` service the claim counts as granted, and the id is still handed on. A
    // refusal returns before any window is opened.
    if (services.take && !services.take(target.funcId)) return DrillResult::Refused;
    taken = target.funcId;
  }
  // Passed in both cases: the id when this call claimed it, an empty string when the target was
  // already open.
  args.insert(QStringLiteral("funcId"), taken);
  if (LedgerWindows::Open(target.name, args, reporter, owner)) return DrillResult::Opened;
  // Releases only an id claimed by this call; releasing for a window that was already open would
  // take away the function it still holds. After a successful open the id stays claimed.
  if (!taken.isEmpty() && services.release) services.release(taken);
  return DrillResult::Failed;
}

// The static is built on the first call and lives until the program ends, so the returned
// reference can be kept. The same holds for the other targets below.
const DrillTarget& BmKmZZ() {
  static const DrillTarget t{QStringLiteral("部门科目总账"), QStringLiteral("frmBmKmZZ"),
                             QStringLiteral("GL110101")};
  return t;
}
const DrillTarget& BmBmZZ() {
  static const DrillTarget t{QStringLiteral("部门总账"), QStringLiteral("frmBmBmZZ"),
                             QStringLiteral("GL110102")};
  return t;
}
const DrillTarget& BmSLZZ() {
  static const DrillTarget t{QStringLiteral("部门三栏总账"), QStringLiteral("frmBmSLZZ"),
                             QStringLiteral("GL110103")};
  return t;
}
const DrillTarget& BmKmMxz() {
  static const DrillTarget t{QStringLiteral("部门科目明细账"), QStringLiteral("frmBmKmMXZ"),
                             QStringLiteral("GL110201")};
  return t;
}
const DrillTarget& BmMxz() {
  static const DrillTarget t{QStringLiteral("部门明细账"), QStringLiteral("frmBmMxz"),
                             QStringLiteral("GL110202")};
  return t;
}
const DrillTarget& BmSLMxz() {
  static const DrillTarget t{QStringLiteral("部门三栏明细账"), QStringLiteral("frmBmSLMxz"),
                             QStringLiteral("GL110203")};
  return t;
}

// Needs no LedgerEnv, because this target gets no leaf flag; compare BmKmMxzArgs.
QVariantMap BmKmZZArgs(const BmDrill& d) {
  QVariantMap a = Common(d);
  a.insert(QStringLiteral("SelKmCode"), CodeOf(d.account));
  // The balance table shows every department of the account in the
  // target's first format.
  a.insert(QStringLiteral("sBm1"), d.fromBalanceTable ? QString() : d.bm1);
  // From the balance table both bounds of the department range are empty, and so set no limits.
  a.insert(QStringLiteral("sBm2"), d.fromBalanceTable ? QString() : d.bm2);
  // Common has already inserted the drill's format, so it has to be taken out again here.
  if (d.fromBalanceTable) a.remove(QStringLiteral("bookFormat"));
  Guards(a, {"cboKmFlag"});
  return a;
}

DrillResult DrillBmKmZZ(const BmDrill& d, const DrillServices& s, EngineReporter& r, QObject* owner) {
  return Drill(BmKmZZ(), QStringLiteral("DrillBmKmZZ"), BmKmZZArgs(d), s, r, owner);
}

// Reads the account's record to tell the detail window in FlagEnd whether the account is a leaf.
// The department range is always handed on; fromBalanceTable plays no part here.
QVariantMap BmKmMxzArgs(LedgerEnv& env, const BmDrill& d) {
  QVariantMap a = Common(d);
  const QString code = CodeOf(d.account);
  KmInfo km;
  env.GetKmInfo(code, km);
  a.insert(QStringLiteral("SelKmCode"), code);
  a.insert(QStringLiteral("FlagEnd"), km.IsLeaf);
  a.insert(QStringLiteral("sBm1"), d.bm1);
  a.insert(QStringLiteral("sBm2"), d.bm2);
  Guards(a, {"cboKmFlag"});
  return a;
}

// The arguments are built before Drill runs, so the account is read even when the target turns out
// to be unavailable or refused.
DrillResult DrillBmKmMxz(LedgerEnv& env, const BmDrill& d, const DrillServices& s, EngineReporter& r,
                         QObject* owner) {
  return Drill(BmKmMxz(), QStringLiteral("DrillBmKmMxz"), BmKmMxzArgs(env, d), s, r, owner);
}

// Hands on the department text merely trimmed, without the FindBm lookup the other department
// builders make.
QVariantMap BmBmZZArgs(const BmDrill& d) {
  QVariantMap a = Common(d);
  a.insert(QStringLiteral("SelBmCode"), d.dept.trimmed());
  Guards(a, {"RefGridBmFlag"});
  return a;
}

DrillResult DrillBmBmZZ(const BmDrill& d, const DrillServices& s, EngineReporter& r, QObject* owner) {
  return Drill(BmBmZZ(), QStringLiteral("DrillBmBmZZ"), BmBmZZArgs(d), s, r, owner);
}

// FindBm turns the drill's text into the department code first; both the record lookup and
// SelBmCode use that result, so FlagEnd describes the department that is selected.
QVariantMap BmMxzArgs(LedgerEnv& env, const BmDrill& d) {
  QVariantMap a = Common(d);
  const QString dept = env.FindBm(d.dept.trimmed(), 0);
  BmInfo bm;
  env.GetBmInfo(dept, bm);
  a.insert(QStringLiteral("SelBmCode"), dept);
  a.insert(QStringLiteral("FlagEnd"), bm.IsEnd);
  Guards(a, {"RefGridBmFlag"});
  return a;
}

DrillResult DrillBmMxz(LedgerEnv& env, const BmDrill& d, const DrillServices& s, EngineReporter& r,
                       QObject* owner) {
  return Drill(BmMxz(), QStringLiteral("DrillBmMxz"), BmMxzArgs(env, d), s, r, owner);
}

QVariantMap BmSLZZArgs(LedgerEnv& env, const BmDrill& d) {
  QVariantMap a = Common(d);
  // The three-column ledger covers the year: no months.
  a.remove(QStringLiteral("m1"));
  // Include and, when given, bookFormat remain from Common.
  a.remove(QStringLiteral("m2"));
  a.insert(QStringLiteral("SelKmCode"), CodeOf(d.account));
  a.insert(QStringLiteral("SelBmCode"), env.FindBm(d.dept.trimmed(), 0));
  Guards(a, {"cboKmFlag", "RefGridBmFlag"});
  return a;
}

DrillResult DrillBmSLZZ(LedgerEnv& env, const BmDrill& d, const DrillServices& s, EngineReporter& r,
                        QObject* owner) {
  return Drill(BmSLZZ(), QStringLiteral("DrillBmSLZZ"), BmSLZZArgs(env, d), s, r, owner);
}

// Account and department each have a leaf flag here, so the names carry a suffix in place of the
// plain FlagEnd. Both codes are resolved before their records are read.
QVariantMap BmSLMxzArgs(LedgerEnv& env, const BmDrill& d) {
  QVariantMap a = Common(d);
  const QString code = CodeOf(d.account);
  const QString dept = env.FindBm(d.dept.trimmed(), 0);
  KmInfo km;
  env.GetKmInfo(code, km);
  BmInfo bm;
  env.GetBmInfo(dept, bm);
  a.insert(QStringLiteral("SelKmCode"), code);
  a.insert(QStringLiteral("SelBmCode"), dept);
  a.insert(QStringLiteral("FlagEnd_Km"), km.IsLeaf);
  a.insert(QStringLiteral("FlagEnd_Bm"), bm.IsEnd);
  // The first month is handed on a second time as `month`; m1 and m2 stay. A drill over 3 to 6
  // sends m1 = 3, m2 = 6 and month = 3.
  a.insert(QStringLiteral("month"), d.m1);
  Guards(a, {"cboKmFlag", "RefGridBmFlag"});
  return a;
}

DrillResult DrillBmSLMxz(LedgerEnv& env, const BmDrill& d, const DrillServices& s, EngineReporter& r,
                         QObject* owner) {
  return Drill(BmSLMxz(), QStringLiteral("DrillBmSLMxz"), BmSLMxzArgs(env, d), s, r, owner);
}

// Returns 0 when the row stands for no month. Rows count from 0, so with two fixed rows, rows 0
// and 1 give 0 whatever their cell holds.
int MonthOfRow(int row, int fixedRows, const QString& lastCell) {
  if (row < fixedRows) return 0;
  bool ok = false;
  const int m = lastCell.trimmed().toInt(&ok);
  // "03" gives 3; "13", an empty cell or a text such as "合计" gives 0.
  return ok && m >= 1 && m <= 12 ? m : 0;
}

}  // namespace mdlDrillDownZzMxz
