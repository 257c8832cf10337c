// Department, project and individual launchers; see mdlBmXmLaunch.h.
#include "bookframe/mdlBmXmLaunch.h"

#include "bookframe/LedgerWindows.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"

namespace mdlBmXm {
namespace {

// Holds the table of ledger launchers and takes one of them through its checks until its window
// opens. L and G make the rows, Build joins them once, and LauncherOf finds a row by its bar.
// Launch works in a fixed order: availability, the early line check, windows already open, taking
// the function id, the remaining checks, opening. Once the id is taken, a path that fails to open
// the window gives it back through the release service. A service that is not set has its step
// skipped.
Launcher L(const char* procedure, const char* bar, QStringList captions, const char* id, LaunchKind kind,
           const char* window, bool ownCaption = false) {
  return {QString::fromLatin1(procedure),
          QString::fromLatin1(bar),
          std::move(captions),
          QString::fromLatin1(id),
          kind,
          QString::fromLatin1(window),
          ownCaption};
}

// An individual book: its data and list checks beside the common members.
Launcher G(const char* procedure, const char* bar, QStringList captions, const char* id, const char* window,
           LaunchList list, const QString& noList, const QString& noLines = {}, bool linesFirst = false) {
  // Built on L, so ownCaption stays false: an individual book that is already open is brought to
  // the front again instead of ending the launch.
  Launcher l = L(procedure, bar, std::move(captions), id, LaunchKind::Individual, window);
  l.list = list;
  l.noList = noList;
  l.noLines = noLines;
  l.linesFirst = linesFirst;
  return l;
}

// The last argument of a row decides when voucher lines are checked: true means before open
// windows are looked for and before the function id is taken, otherwise after the id. A row with
// list N needs no list message, and a row without a line message has no line check at all.
QList<Launcher> Individual() {
  using LL = LaunchList;
  // P stands for a list of accounts here, while in Build the same letter is the project kind.
  const LL P = LL::PersonAccounts, N = LL::None;
  const QString noYeAccounts = QStringLiteral("无个人往来科目，不能查询个人余额表！");
  const QString noMxAccounts = QStringLiteral("无个人往来科目，不能查询个人明细账！");
  const QString noMx = QStringLiteral("目前尚无任何明细账数据！");
  QList<Launcher> out{
      G("ShowGrYe", "barGRKMYEB", {QStringLiteral("个人往来__科目余额表")}, "GL100101", "frmGrKmYeCond", P,
        noYeAccounts),
      G("ShowGrYe", "barGRBMYEB", {QStringLiteral("个人往来__部门余额表")}, "GL100102", "frmGrBmYeCond", P,
        noYeAccounts),
      G("ShowGrYe", "barGRGRYEB", {QStringLiteral("个人往来__个人余额表")}, "GL100103", "frmGrGrYeCOnd", N,
        {}),
      G("ShowGrYe", "barGRSLYEB", {QStringLiteral("个人往来__三栏式余额表")}, "GL100104", "frmGrSlYeCond", P,
        noYeAccounts),
      G("ShowGrMxz", "barGRKMMXZ", {QStringLiteral("个人科目明细账")}, "GL100201", "frmGrkmmxCond", P,
        noMxAccounts, noMx, true),
      G("ShowGrMxz", "barGRBMMXZ", {QStringLiteral("个人部门明细账")}, "GL100202", "frmGrBmmxCond", P,
        noMxAccounts, noMx, true),
      G("ShowGrMxz", "barGRGRMXZ", {QStringLiteral("个人明细账")}, "GL100203", "frmGrGrmxCond", N, {}, noMx,
        true),
      G("ShowGrMxz", "barGRSLMXZ", {QStringLiteral("个人三栏明细账")}, "GL100204", "frmGrmxCond", P,
        noMxAccounts, noMx, true),
      G("ShowGrMxz", "barGRDLMXZ", {QStringLiteral("个人多栏明细账")}, "GL100205", "frmGrDlCond", P,
        QStringLiteral("无个人往来科目，不能查询个人多栏明细账！"), noMx, true),
      G("ShowGrMxz", "barDYGRMXZ", {QStringLiteral("个人往来明细账打印")}, "GL1003", "frmGrPrn",
        LL::PersonEndAccounts, QStringLiteral("无个人往来末级科目，不能打印个人明细账！"), noMx, true),
      G("ShowGRWLQL", "barGRWLQL", {QStringLiteral("个人往来清理"), QStringLiteral("个人往来两清")}, "GL1004",
        "frmGRWLLQTJ", P, QStringLiteral("没有个人往来科目，不能进行个人往来两清功能！"),
        QStringLiteral("无明细账，不能进行两清勾对！")),
      G("ShowGRWLCKD", "barGRWLCKD", {QStringLiteral("个人往来催款单"), QStringLiteral("个人往来对账单")},
        "GL1005", "frmGRWLDZDTJ", P, QStringLiteral("没有个人往来科目，不能进行该功能操作！"),
        QStringLiteral("无明细账，不能进行该功能操作！")),
      // The aging reads the lines of an end account by its own code.
      G("ShowGRWLZLFX", "barGRWLZLFX", {QStringLiteral("个人往来账龄分析")}, "GL1006", "frmGRZLFXCond",
        LL::PersonEndAccounts, QStringLiteral("没有个人往来科目，不能进行个人往来账龄分析！"),
        QStringLiteral("无明细账，不能进行个人往来账龄分析！")),
  };
  // The batch print is opened anew each time: no open window is looked for.
  for (Launcher& l : out)
    if (l.bar == QLatin1String("barDYGRMXZ")) l.testOpen = false;
  return out;
}

// Project rows carry their ids without a prefix, because FunctionId adds it; the other kinds carry
// the complete id. A new project row must follow this, or its id gets the prefix twice.
QList<Launcher> Build() {
  using K = LaunchKind;
  const K D = K::Department, P = K::Project;
  QList<Launcher> all{
      L("ShowBmKmZZCon", "barBMKMZZ", {QStringLiteral("部门科目总账")}, "GL110101", D, "frmBmKmZZCon"),
      L("ShowBmBmZZCon", "barBMBMZZ", {QStringLiteral("部门总账")}, "GL110102", D, "frmBmBmZZCon"),
      L("ShowBmSLZZCon", "barBMSLZZ", {QStringLiteral("部门三栏总账")}, "GL110103", D, "frmBmSLZZCon"),
      L("ShowBmKmMxzCon", "barBMKMMXZ", {QStringLiteral("部门科目明细账")}, "GL110201", D, "frmBmKmMXZCon"),
      L("ShowBmMxzCon", "barBMBMMXZ", {QStringLiteral("部门明细账")}, "GL110202", D, "frmBmMxzCon"),
      L("ShowBmSLMxzCon", "barBMSLMXZ", {QStringLiteral("部门三栏明细账")}, "GL110203", D, "frmBmSLMxzCon"),
      L("ShowGrMxz", "barBMDLMXZ", {QStringLiteral("部门多栏明细账")}, "GL110204", D, "frmBmDlCond"),
      L("ShowBmSLMxzPrn", "barDYBMSLMXZ", {QStringLiteral("部门三栏明细账打印")}, "GL110301", D,
        "frmBmSLMxzPrn", true),
      L("ShowBmSzCon", "barBMSZFX", {QStringLiteral("部门收支分析条件")}, "GL1104", D, "frmBmSzCon", true),
      L("ShowXmKmZZCon", "barXMKMZZ", {QStringLiteral("项目科目总账")}, "120301", P, "frmXmKmZZCon"),
      L("ShowXmZZCon", "barXMXMZZ", {QStringLiteral("项目总账"), QStringLiteral("项目总账(详细)")}, "120302",
        P, "frmXmZZCon"),
      L("ShowXmSLZZCon", "barXMSLZZ", {QStringLiteral("项目三栏总账")}, "120303", P, "frmXmSLZZCon"),
      L("ShowXmFLZZCon", "barXMFLZZ", {QStringLiteral("项目分类总账")}, "120304", P, "frmXmFLZZCon"),
      L("ShowXmBmZZCon", "barBMXMZZ", {QStringLiteral("部门项目总账")}, "120305", P, "frmXmBmZZCon"),
      L("ShowXmKmMxzCon", "barXMKMMXZ", {QStringLiteral("项目科目明细账")}, "120401", P, "frmXmKmMxzCon"),
      L("ShowXmMxzCon", "barXMXMMXZ", {QStringLiteral("项目明细账")}, "120402", P, "frmXmMxzCon"),
      L("ShowXmSLMxzCon", "barXMSLMXZ", {QStringLiteral("项目三栏明细账")}, "120403", P, "frmXmSLMxzCon"),
      L("ShowBmXmKmMxzCon", "barBMXMMXZ", {QStringLiteral("部门项目明细账")}, "120404", P, "frmBmXmKmMxzCon"),
      L("ShowXmFLMxzCon", "barXMFLMXZ", {QStringLiteral("项目分类明细账")}, "120405", P, "frmXmFLMxzCon"),
      L("ShowGrMxz", "barXMDLMXZ", {QStringLiteral("项目多栏明细账")}, "120406", P, "frmXmDlCond"),
      L("ShowDlPrn", "barDYXMDLMXZ", {QStringLiteral("打印项目多栏账")}, "120502", P, "frmXmDlPrn", true),
      L("ShowXmSLMxzPrn", "barDYXMSLMXZ", {QStringLiteral("项目三栏明细账打印")}, "120501", P,
        "frmXmSLMxzPrn", true),
      L("ShowXmTjCon", "barXMTJB", {QStringLiteral("项目统计条件")}, "1206", P, "frmXmTjCon", true),
      L("ShowViewItemCon", "barViewItem", {QStringLiteral("在建工程项目开支情况表")}, "GL120701",
        K::Construction, "frmViewItemCon"),
      L("ShowItemZCCon", "barItemZC", {QStringLiteral("项目资产明细表")}, "GL120702", K::Construction,
        "frmItemZCCon"),
  };
  all += Individual();
  return all;
}

}  // namespace

QString Launcher::FunctionId(const QString& runMode) const {
  // A project row has an id only in run mode XM, where 120301 becomes IM120301. In another mode
  // the answer is empty, and Launch then stops before it takes anything.
  if (kind != LaunchKind::Project) return id;
  return runMode == QLatin1String("XM") ? QStringLiteral("IM") + id : QString();
}

const QList<Launcher>& Launchers() {
  // Built on first use and constant afterwards, so the pointers that LauncherOf gives out stay
  // valid while the program runs.
  static const QList<Launcher> all = Build();
  return all;
}

// The bar must match exactly, case included, and the first match wins. An unknown bar gives a null
// pointer, which the caller has to test before calling Launch.
const Launcher* LauncherOf(const QString& bar) {
  for (const Launcher& l : Launchers())
    if (l.bar == bar) return &l;
  return nullptr;
}

bool HasVoucherLines(LedgerEnv& env) {
  // A database error is not caught here, unlike in NoVouchLines; Launch catches it and reports it,
  // so a failed query is not mistaken for an empty account set.
  return env.Conn().Exists(QStringLiteral("SELECT 1 FROM GL_accvouch"));
}

bool ListEmpty(LedgerEnv& env, LaunchList list) {
  switch (list) {
    case LaunchList::None:
      return false;
    case LaunchList::PersonAccounts:
      return env.KmComboItems(14).isEmpty();
    case LaunchList::PersonEndAccounts:
      return env.KmComboItems(14, {}, true).isEmpty();
  }
  // A value outside the cases counts as not empty, so it does not block a launch.
  return false;
}

void AddDataChecks(LaunchServices& services, LedgerEnv& env) {
  // Both functions keep a reference to the environment, so it must outlive the services object.
  // The other services are left as they were.
  services.hasLines = [&env] { return HasVoucherLines(env); };
  services.listEmpty = [&env](LaunchList list) { return ListEmpty(env, list); };
}

namespace {

bool NoLines(const Launcher& l, const LaunchServices& services, EngineReporter& reporter) {
  // The query comes last, so it is not run for a row without a line message. A true answer means
  // the user has already been told, and the caller shows nothing more.
  if (l.noLines.isEmpty() || !services.hasLines || services.hasLines()) return false;
  reporter.Info(LedgerWindows::kCaption, l.noLines);
  return true;
}

bool NoList(const Launcher& l, const LaunchServices& services, EngineReporter& reporter) {
  // As with the lines, the list is read only when the row names one and the service is set.
  if (l.list == LaunchList::None || !services.listEmpty || !services.listEmpty(l.list)) return false;
  reporter.Info(LedgerWindows::kCaption, l.noList);
  return true;
}

}  // namespace

LaunchResult Launch(const Launcher& launcher, const QString& runMode, const LaunchServices& services,
                    EngineReporter& reporter, QObject* owner) {
  // Tested before anything else, so no id is taken and no query is run for a window that cannot be
  // opened.
  if (!LedgerWindows::IsAvailable(launcher.Name())) {
    LedgerWindows::Open(launcher.Name(), {}, reporter, owner);  // says it is not there yet
    return LaunchResult::NotBuilt;
  }
  try {
    // With no voucher lines the launch ends here even when the window is already open. No id has
    // been taken yet, so the error path has nothing to release.
    if (launcher.linesFirst && NoLines(launcher, services, reporter)) return LaunchResult::Empty;
  } catch (const DbError& e) {
    reporter.Error(LedgerWindows::kCaption, e.Text());
    return LaunchResult::Failed;
  }
  QVariantMap args{{QStringLiteral("launcher"), launcher.procedure},
                   {QStringLiteral("window"), launcher.window}};
  // The captions are tried in order and the first open one decides. 项目总账 has a second caption,
  // 项目总账(详细), so the window is found under either title.
  for (const QString& caption : launcher.captions) {
    if (!launcher.testOpen || !services.isOpen || !services.isOpen(caption)) continue;
    // The function is still held by the open window.
    if (launcher.ownCaption) return LaunchResult::Nothing;
    // The user asked for that window: it comes to the front, its
    // conditions asked again over it.
    if (services.front) services.front(caption);
    // The id stays empty because this path takes none, and for the same reason a failed Open
    // releases nothing.
    args.insert(QStringLiteral("funcId"), QString());
    return LedgerWindows::Open(launcher.Name(), args, reporter, owner) ? LaunchResult::ShownAgain
                                                                       : LaunchResult::Failed;
  }
  const QString id = launcher.FunctionId(runMode);
  if (id.isEmpty()) return LaunchResult::Nothing;
  // A refused id was not obtained, so it is not released. From here on each way out without an
  // open window must give it back, or the function would stay held.
  if (services.take && !services.take(id)) return LaunchResult::Refused;
  // The data and list checks after the gate give the id back when they refuse.
  bool refused = false;
  try {
    // Rows already checked for lines above are not checked again. The lines come before the list,
    // and the first refusal skips the second check, so the user sees one message at most.
    refused = (!launcher.linesFirst && NoLines(launcher, services, reporter)) ||
              NoList(launcher, services, reporter);
  } catch (const DbError& e) {
    // The error is reported and the id released before leaving, since the release further down is
    // not reached from here.
    reporter.Error(LedgerWindows::kCaption, e.Text());
    if (services.release) services.release(id);
    return LaunchResult::Failed;
  }
  if (refused) {
    if (services.release) services.release(id);
    return LaunchResult::Empty;
  }
  args.insert(QStringLiteral("funcId"), id);
  // On success the id is not released: it goes to the window in the arguments and stays taken
  // while the window is open.
  if (LedgerWindows::Open(launcher.Name(), args, reporter, owner)) return LaunchResult::Opened;
  if (services.release) services.release(id);
  return LaunchResult::Failed;
}

}  // namespace mdlBmXm
