// The project general ledgers' drills; see XmZzDrill.h.
#include "project/XmZzDrill.h"

namespace XmZzDrill {
namespace {

// Run mode "XM" with "120401" gives "IM120401"; any other mode, including lower-case "xm", gives
// "GL120401".
QString Id(const QString& runMode, const char* number) {
  return (runMode == QLatin1String("XM") ? QStringLiteral("IM") : QStringLiteral("GL")) +
         QLatin1String(number);
}

// Takes the part before the first space, so a "code name" entry and a bare code give the same
// result.
QString CodeOf(const QString& text) { return text.trimmed().section(QLatin1Char(' '), 0, 0); }

// The arguments all three targets receive. The key names are the contract with the opened ledger,
// so a change here has to be made on the receiving side too.
QVariantMap Common(const XmDrill& d) {
  QVariantMap a{{QStringLiteral("XmClassCode"), d.itemClass},
                {QStringLiteral("m1"), d.m1},
                {QStringLiteral("m2"), d.m2},
                {QStringLiteral("Include"), d.include}};
  // The key is left out when the source has no format, so a receiver can tell that from a given
  // one.
  if (!d.format.isEmpty()) a.insert(QStringLiteral("bookFormat"), d.format);
  return a;
}

}  // namespace

// The target holds the title, the name it is opened by and the function id, the last depending on
// the run mode.
mdlDrillDownZzMxz::DrillTarget XmKmMxz(const QString& runMode) {
  return {QStringLiteral("项目科目明细账"), QStringLiteral("frmXmKmMxz"), Id(runMode, "120401")};
}
mdlDrillDownZzMxz::DrillTarget XmMxz(const QString& runMode) {
  return {QStringLiteral("项目明细账"), QStringLiteral("frmXmMxz"), Id(runMode, "120402")};
}
mdlDrillDownZzMxz::DrillTarget XmSLMxz(const QString& runMode) {
  return {QStringLiteral("项目三栏明细账"), QStringLiteral("frmXmSLMxz"), Id(runMode, "120403")};
}

// An empty XmDispStr is still passed and means all projects. The project, department and account
// range of d are not handed on.
QVariantMap XmKmMxzArgs(const XmDrill& d) {
  QVariantMap a = Common(d);
  a.insert(QStringLiteral("SelKmCode"), CodeOf(d.account));
  a.insert(QStringLiteral("XmDispStr"), d.projects);
  return a;
}

// The accounts go through as they are, without CodeOf, so the source must already supply plain
// codes. An empty list stands for all accounts, and d.account is ignored.
QVariantMap XmMxzArgs(const XmDrill& d) {
  QVariantMap a = Common(d);
  a.insert(QStringLiteral("SelXmCode"), d.project);
  a.insert(QStringLiteral("SelBmCode"), d.dept);
  a.insert(QStringLiteral("SelKmStr"), d.accounts);
  return a;
}

// One account and one project are passed; the department and both lists stay behind.
QVariantMap XmSLMxzArgs(const XmDrill& d) {
  QVariantMap a = Common(d);
  a.insert(QStringLiteral("SelKmCode"), CodeOf(d.account));
  a.insert(QStringLiteral("SelXmCode"), d.project);
  return a;
}

// The three drills differ in target, name and arguments alone; the shared router does the opening,
// and its result is returned unchanged.
mdlDrillDownZzMxz::DrillResult DrillXmKmMxz(const QString& runMode, const XmDrill& d,
                                            const mdlDrillDownZzMxz::DrillServices& s, EngineReporter& r,
                                            QObject* owner) {
  return mdlDrillDownZzMxz::Drill(XmKmMxz(runMode), QStringLiteral("DrillXmKmMxz"), XmKmMxzArgs(d), s, r,
                                  owner);
}

mdlDrillDownZzMxz::DrillResult DrillXmMxz(const QString& runMode, const XmDrill& d,
                                          const mdlDrillDownZzMxz::DrillServices& s, EngineReporter& r,
                                          QObject* owner) {
  return mdlDrillDownZzMxz::Drill(XmMxz(runMode), QStringLiteral("DrillXmMxz"), XmMxzArgs(d), s, r, owner);
}

mdlDrillDownZzMxz::DrillResult DrillXmSLMxz(const QString& runMode, const XmDrill& d,
                                            const mdlDrillDownZzMxz::DrillServices& s, EngineReporter& r,
                                            QObject* owner) {
  return mdlDrillDownZzMxz::Drill(XmSLMxz(runMode), QStringLiteral("DrillXmSLMxz"), XmSLMxzArgs(d), s, r,
                                  owner);
}

}  // namespace XmZzDrill
