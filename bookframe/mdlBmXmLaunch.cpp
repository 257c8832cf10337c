// Department and project launchers; see mdlBmXmLaunch.h.
#include "bookframe/mdlBmXmLaunch.h"

#include "bookframe/LedgerWindows.h"

namespace mdlBmXm {
namespace {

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

QList<Launcher> Build() {
  using K = LaunchKind;
  const K D = K::Department, P = K::Project;
  return {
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
}

}  // namespace

QString Launcher::FunctionId(const QString& runMode) const {
  if (kind != LaunchKind::Project) return id;
  return runMode == QLatin1String("XM") ? QStringLiteral("IM") + id : QString();
}

const QList<Launcher>& Launchers() {
  static const QList<Launcher> all = Build();
  return all;
}

const Launcher* LauncherOf(const QString& bar) {
  for (const Launcher& l : Launchers())
    if (l.bar == bar) return &l;
  return nullptr;
}

LaunchResult Launch(const Launcher& launcher, const QString& runMode, const LaunchServices& services,
                    EngineReporter& reporter, QObject* owner) {
  if (!LedgerWindows::IsAvailable(launcher.Name())) {
    LedgerWindows::Open(launcher.Name(), {}, reporter, owner);  // says it is not there yet
    return LaunchResult::NotBuilt;
  }
  QVariantMap args{{QStringLiteral("launcher"), launcher.procedure},
                   {QStringLiteral("window"), launcher.window}};
  for (const QString& caption : launcher.captions) {
    if (!services.isOpen || !services.isOpen(caption)) continue;
    // The function is still held by the open window.
    if (launcher.ownCaption) return LaunchResult::Nothing;
    args.insert(QStringLiteral("funcId"), QString());
    return LedgerWindows::Open(launcher.Name(), args, reporter, owner) ? LaunchResult::ShownAgain
                                                                       : LaunchResult::Failed;
  }
  const QString id = launcher.FunctionId(runMode);
  if (id.isEmpty()) return LaunchResult::Nothing;
  if (services.take && !services.take(id)) return LaunchResult::Refused;
  args.insert(QStringLiteral("funcId"), id);
  if (LedgerWindows::Open(launcher.Name(), args, reporter, owner)) return LaunchResult::Opened;
  if (services.release) services.release(id);
  return LaunchResult::Failed;
}

}  // namespace mdlBmXm
