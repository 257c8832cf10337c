// The project drills; see XmDrill.h.
#include "project/XmDrill.h"

#include "bookframe/LedgerWindows.h"
#include "outside/CodeScheme.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/LedgerRecords.h"

namespace XmDrill {
namespace {

// Turns the view a user drills from into the named arguments of a target window, then leaves gate
// and opening to the shared drill. The target table supplies the name, window, function digits and
// procedure, while Args picks the arguments for the same target. The balance table's entry first
// reads the account to choose between two targets, then takes the same path as the other drills.
struct TargetRow {
  Target target;
  const char* name;
  const char* window;
  const char* digits;
  const char* procedure;
};

// Rows are found by their target value, not by position. The names hold Chinese text and are read
// as UTF-8, the other columns as Latin-1.
const TargetRow kTargets[] = {
    {Target::XmKmZZ, "项目科目总账", "frmXmKmZZ", "120301", "DrillXmKmZZ"},
    {Target::XmBmZZ, "部门项目总账", "frmXmBmZZ", "120305", "DrillXmBmZZ"},
    {Target::XmZZ, "项目总账", "frmXmZZ", "120302", "DrillXmZZ"},
    {Target::XmSLZZ, "项目三栏总账", "frmXmSLZZ", "120303", "DrillXmSLZZ"},
    {Target::XmFLZZ, "项目分类总账", "frmXmFLZZ2", "120304", "DrillXmFLZZ"},
    {Target::XmKmMxz, "项目科目明细账", "frmXmKmMxz", "120401", "DrillXmKmMxz"},
    {Target::XmMxz, "项目明细账", "frmXmMxz", "120402", "DrillXmMxz"},
    {Target::XmSLMxz, "项目三栏明细账", "frmXmSLMxz", "120403", "DrillXmSLMxz"},
    {Target::BmXmKmMxz, "部门项目明细账", "frmBmXmKmMxz", "120404", "DrillBmXmKmMxz"},
    {Target::XmFLMxz, "项目分类明细账", "frmXmFLMxz", "120405", "DrillXmFLMxz"},
};

const TargetRow& RowOf(Target t) {
  for (const TargetRow& r : kTargets)
    if (r.target == t) return r;
  // A target without a row would be taken for the first one, so a new Target value needs its row
  // in the table.
  return kTargets[0];
}

QString CodeOf(const QString& accountText) { return accountText.trimmed().section(QLatin1Char(' '), 0, 0); }

// Inserting under a name already present replaces the value, which lets a case below override what
// Common has put.
void Put(QVariantMap& a, const char* name, const QVariant& v) { a.insert(QString::fromLatin1(name), v); }

// The months, the unposted choice and the format every drill but the
// three-column general ledger's hands on.
void Common(QVariantMap& a, const Conds& c, bool months = true) {
  if (months) {
    Put(a, "m1", c.m1);
    Put(a, "m2", c.m2);
  }
  Put(a, "Include", c.include);
  // With the key left out the target keeps its own format; the balance table's format is not
  // handed on.
  if (!c.format.isEmpty() && !c.fromBalanceTable) Put(a, "bookFormat", c.format);
}

// The target's own click handlers stay out while the drill sets its boxes.
void Guards(QVariantMap& a, std::initializer_list<const char*> names) {
  for (const char* n : names) Put(a, n, true);
}

}  // namespace

DrillTarget TargetOf(Target t, const QString& runMode) {
  const TargetRow& r = RowOf(t);
  // 项目科目总账 gets IM120301 in run mode "XM" and GL120301 in any other.
  const QString prefix = runMode == QLatin1String("XM") ? QStringLiteral("IM") : QStringLiteral("GL");
  return {QString::fromUtf8(r.name), QString::fromLatin1(r.window), prefix + QLatin1String(r.digits)};
}

QStringList CaptionsOf(Target t) {
  if (t == Target::XmZZ) return {QStringLiteral("项目总账(详细)"), QStringLiteral("项目总账")};
  return {QString::fromUtf8(RowOf(t).name)};
}

// The keys are matched by name in the target's opener, so a renamed key would no longer reach it.
// Common runs first in each case, and the case then adds its own keys or overrides shared ones.
QVariantMap Args(LedgerEnv& env, Target t, const Conds& c) {
  QVariantMap a;
  Put(a, "XmClassCode", c.itemClass.trimmed());
  const QString account = CodeOf(c.account);
  // A department box shows a code or a name: the target gets the code.
  const QString dept = c.dept.trimmed().isEmpty() ? QString() : env.FindBm(c.dept.trimmed(), 0);
  switch (t) {
    case Target::XmKmZZ:
      Common(a, c);
      Put(a, "SelKmCode", account);
      // From the balance table every project of the account shows, without
      // the filter a detail ledger may have had.
      Put(a, "XmDispStr", c.fromBalanceTable ? QStringList() : c.projects);
      Put(a, "fromBalanceTable", c.fromBalanceTable);
      Guards(a, {"cboKmFlag", "cboStyleFlag"});
      break;
    case Target::XmBmZZ:
      Common(a, c);
      Put(a, "SelKmCode", account);
      Put(a, "SelBmCode", dept);
      Put(a, "XmDispStr", c.fromBalanceTable ? QStringList() : c.projects);
      Put(a, "fromBalanceTable", c.fromBalanceTable);
      // The query type is left out when it is empty or when the drill starts from the balance
      // table, and the target then shows its first view.
      if (!c.fromBalanceTable && !c.queryType.isEmpty()) Put(a, "QueryType", c.queryType);
      Guards(a, {"cboKmFlag", "cboStyleFlag"});
      break;
    case Target::XmZZ:
    case Target::XmMxz:
      Common(a, c);
      Put(a, "SelXmCode", c.project.trimmed());
      Put(a, "SelBmCode", c.dept.trimmed());
      Put(a, "SelKmStr", c.accounts);
      Guards(a, {"RefGridXmFlag", "RefGridBmFlag"});
      break;
    case Target::XmSLZZ:
      // The three-column ledger covers the year.
      Common(a, c, false);
      Put(a, "SelKmCode", account);
      Put(a, "SelXmCode", c.project.trimmed());
      Guards(a, {"cboKmFlag", "RefGridXmFlag"});
      break;
    case Target::XmFLZZ: {
      Common(a, c);
      Put(a, "SelKmCode", account);
      Put(a, "SelFLCode", c.category.trimmed());
      // The level range of the conditions reaches down to the category.
      Put(a, "txtStartGrade", 1);
      // The end level comes from the length of the category code, so a code of the second level
      // gives the range 1 to 2.
      Put(a, "txtEndGrade", GetXmFlGrade(env, c.itemClass, c.category));
      Put(a, "levels", GetXmFlLevels(env, c.itemClass));
      Guards(a, {"cboKmFlag", "cboStyleFlag"});
      break;
    }
    case Target::XmKmMxz: {
      Common(a, c);
      KmInfo km;
      env.GetKmInfo(account, km);
      Put(a, "SelKmCode", account);
      // The target is told whether the account is a leaf, so it need not be worked out from the
      // code.
      Put(a, "FlagEnd", km.IsLeaf);
      Put(a, "XmDispStr", c.projects);
      Guards(a, {"cboKmFlag", "cboStyleFlag"});
      break;
    }
    case Target::XmSLMxz:
      // One month: the month of the three-column ledger's row.
      Common(a, c);
      // This replaces the m2 that Common has just put, so it must stay after that call: months 3
      // to 7 become 3 to 3.
      Put(a, "m2", c.m1);
      Put(a, "SelKmCode", account);
      Put(a, "SelXmCode", c.project.trimmed());
      Guards(a, {"cboKmFlag", "cboStyleFlag", "RefGridXmFlag"});
      break;
    case Target::BmXmKmMxz: {
      Common(a, c);
      KmInfo km;
      env.GetKmInfo(account, km);
      BmInfo bm;
      // Without a department there is nothing to look up, and the end flag below is then false
      // whatever `bm` holds.
      if (!dept.isEmpty()) env.GetBmInfo(dept, bm);
      Put(a, "SelKmCode", account);
      Put(a, "FlagEnd_Km", km.IsLeaf);
      Put(a, "SelBmCode", dept);
      Put(a, "FlagEnd_Bm", !dept.isEmpty() && bm.IsEnd);
      Put(a, "XmDispStr", c.projects);
      if (!c.queryType.isEmpty()) Put(a, "QueryType", c.queryType);
      Guards(a, {"cboKmFlag", "cboStyleFlag"});
      break;
    }
    case Target::XmFLMxz:
      Common(a, c);
      Put(a, "SelKmCode", account);
      Put(a, "SelFLCode", c.category.trimmed());
      Put(a, "FlagEnd", env.GetKmAttr(account, 29).toBool());
      Guards(a, {"cboKmFlag", "cboStyleFlag"});
      break;
  }
  return a;
}

DrillResult Drill(LedgerEnv& env, Target t, const Conds& c, const DrillServices& s, EngineReporter& r,
                  QObject* owner) {
  // The services are copied because the caller's are const and only the open test may be replaced.
  DrillServices services = s;
  // A target of two captions is open under either.
  const QStringList captions = CaptionsOf(t);
  if (s.isOpen && captions.size() > 1)
    services.isOpen = [open = s.isOpen, captions](const QString&) {
      for (const QString& caption : captions)
        if (open(caption)) return true;
      return false;
    };
  return mdlDrillDownZzMxz::Drill(TargetOf(t, env.State().runMode), QString::fromLatin1(RowOf(t).procedure),
                                  Args(env, t, c), services, r, owner);
}

DrillResult DrillFromBalanceTable(LedgerEnv& env, const QString& account, int m1, int m2, bool include,
                                  const DrillServices& s, EngineReporter& r, QObject* owner) {
  KmInfo km;
  env.GetKmInfo(account.trimmed(), km);
  // An account without a project class stops here with a message, before the shared drill is
  // reached.
  if (km.ItemClass.isEmpty()) {
    r.Info(LedgerWindows::kCaption, QStringLiteral("该科目没有项目核算"));
    return DrillResult::NotBuilt;
  }
  Conds c;
  c.itemClass = km.ItemClass;
  c.account = account.trimmed();
  c.m1 = m1;
  c.m2 = m2;
  c.include = include;
  c.fromBalanceTable = true;
  // The account's department flag decides the target: with departments the pairs of department and
  // project, else the projects of the account.
  return Drill(env, km.IsDept ? Target::XmBmZZ : Target::XmKmZZ, c, s, r, owner);
}

DrillResult DrillFromBalanceTable(LedgerEnv& env, const QVariantMap& args, const DrillServices& s,
                                  EngineReporter& r, QObject* owner) {
  const int m1 = qBound(1, args.value(QStringLiteral("m1"), 1).toInt(), 12);
  // The lower bound is the m1 already limited, so the range cannot run backwards: 5 and 3 become 5
  // to 5, 0 and 15 become 1 to 12. A missing m2 means the single month m1.
  const int m2 = qBound(m1, args.value(QStringLiteral("m2"), m1).toInt(), 12);
  return DrillFromBalanceTable(env, args.value(QStringLiteral("account")).toString(), m1, m2,
                               args.value(QStringLiteral("include")).toBool(), s, r, owner);
}

int GetXmFlLevels(LedgerEnv& env, const QString& itemClass) {
  XmClassInfo info;
  // Zero marks an unknown class, while GetXmFlGrade answers 1 for it, which keeps the end level
  // from falling below the start level.
  if (!env.GetXmClass(itemClass, info)) return 0;
  return info.Levels;
}

int GetXmFlGrade(LedgerEnv& env, const QString& itemClass, const QString& category) {
  XmClassInfo info;
  if (!env.GetXmClass(itemClass, info)) return 1;
  const CodeScheme scheme = CodeScheme::Parse(info.CodeRule);
  // A level is recognised by the full length of a code down to it. If levels 1 and 2 have lengths
  // 2 and 4, a code of four characters is level 2 and one of three matches none.
  const int length = static_cast<int>(category.trimmed().size());
  for (int level = 1; level <= scheme.GradeCount(); ++level)
    if (scheme.CodeLength(level) == length) return level;
  return 1;
}

}  // namespace XmDrill
