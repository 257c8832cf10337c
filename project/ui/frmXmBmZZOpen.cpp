// Opening the department-project and category general ledgers; see
// frmXmBmZZOpen.h.
#include "project/ui/frmXmBmZZOpen.h"

#include <QComboBox>
#include <QPointer>

#include "bookframe/LedgerWindows.h"
#include "bookframe/ui/mdlDrillDownZzMxzUi.h"
#include "books/ui/BookOpeners.h"
#include "books/ui/KeyedGeneralOpen.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "project/XmDrill.h"
#include "project/ui/frmXmBmZZ.h"
#include "project/ui/frmXmBmZZCon.h"
#include "project/ui/frmXmFLZZ1.h"
#include "project/ui/frmXmFLZZ2.h"
#include "project/ui/frmXmFLZZCon.h"

namespace project {
namespace {

// Opens the two ledgers either from the menu, through a condition window, or from a drill, with
// conditions built out of the argument map. The code of the account or category decides which:
// when it is blank after trimming, the call counts as a menu call. A drill builds the conditions,
// hands them to Load and ends in Front, which sets the format and raises the window. The pointers
// hold the one open window of each kind and turn null by themselves when it is destroyed.
QPointer<frmXmBmZZ> gXmBmZZ;
QPointer<frmXmFLZZ1> gXmFLZZ1;
QPointer<frmXmFLZZ2> gXmFLZZ2;

const QString kNoClass = QStringLiteral("没有定义项目大类!");

// Clamps the month to 1..12, the fallback included: 15 gives 12, and text that is no number
// converts to 0 and gives 1.
int Month(const QVariantMap& args, const char* name, int fallback) {
  return qBound(1, args.value(QString::fromLatin1(name), fallback).toInt(), 12);
}

void Front(books::KeyedGeneralFrame* w, const QVariantMap& args) {
  mdlDrillDownZzMxz::SetStyleText(args.value(QStringLiteral("bookFormat")).toString(), w->StyleCombo());
  ZwMain::FrontWindow(w);
  w->activateWindow();
}

}  // namespace

frmXmBmZZ* OpenXmBmZZ(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place) {
  const QString id = args.value(QStringLiteral("funcId")).toString();
  const QString account = args.value(QStringLiteral("SelKmCode")).toString().trimmed();
  if (account.isEmpty())
    return books::OpenFromMenu<frmXmBmZZ, frmXmBmZZCon>(env, gXmBmZZ, id, owner, place, kNoClass);
  frmXmBmZZ* w = books::OpenForDrill(env, gXmBmZZ, id, place);
  mdlXmZ::XmBmZzCond c;
  c.itemClass = args.value(QStringLiteral("XmClassCode")).toString().trimmed();
  c.account = account;
  c.dept = args.value(QStringLiteral("SelBmCode")).toString().trimmed();
  c.projects = args.value(QStringLiteral("XmDispStr")).toStringList();
  c.m1 = Month(args, "m1", 1);
  // A missing end month repeats the start, and an earlier one is raised to it: m1 = 5 with m2 = 3
  // loads 5 to 5.
  c.m2 = std::max(c.m1, Month(args, "m2", c.m1));
  c.include = args.value(QStringLiteral("Include")).toBool();
  // 查询 starts from what the drill shows.
  if (frmXmBmZZCon* con = w->Dialog()) con->Show(c);
  const QString type = args.value(QStringLiteral("QueryType")).toString();
  // Without a query type the drill shows the ledger by department. The choice is made before Load
  // fills the window.
  w->QueryTypeCombo()->setCurrentText(type.isEmpty() ? mdlXmZ::kByDept : type);
  w->Load(c);
  // From the balance table the ledger shows in its first format.
  if (args.value(QStringLiteral("fromBalanceTable")).toBool() && w->StyleCombo()->count() > 0)
    w->StyleCombo()->setCurrentIndex(0);
  // Comes after the first format was selected, so the "bookFormat" of the arguments is applied
  // last.
  Front(w, args);
  return w;
}

frmXmFLZZList* OpenXmFLZZ(LedgerEnv& env, const QVariantMap& args, QWidget* owner,
                          const books::Placer& place) {
  const QString id = args.value(QStringLiteral("funcId")).toString();
  const QString category = args.value(QStringLiteral("SelFLCode")).toString().trimmed();
  if (category.isEmpty())
    return books::OpenFromMenu<frmXmFLZZ1, frmXmFLZZCon>(
        env, gXmFLZZ1, id, owner, place, kNoClass, [](frmXmFLZZ1* w, const QString& id) {
          // The function stays held while either window is open: the projects'
          // window of a category, still open, takes it over from the list.
          if (!id.isEmpty())
            w->HoldFunction(id, [](const QString& f) {
              // A projects' window that already holds an id of its own keeps it, and `f` is
              // released instead.
              if (gXmFLZZ2 && gXmFLZZ2->HeldFunction().isEmpty())
                gXmFLZZ2->HoldFunction(f);
              else
                books::ReleaseTask(f);
            });
        });
  frmXmFLZZ2* w = books::OpenForDrill(env, gXmFLZZ2, id, place);
  mdlXmZ::XmFlZzCond c;
  c.itemClass = args.value(QStringLiteral("XmClassCode")).toString().trimmed();
  c.account = args.value(QStringLiteral("SelKmCode")).toString().trimmed();
  c.m1 = Month(args, "m1", 1);
  c.m2 = std::max(c.m1, Month(args, "m2", c.m1));
  c.include = args.value(QStringLiteral("Include")).toBool();
  c.levelFrom = args.value(QStringLiteral("txtStartGrade"), 1).toInt();
  // Without an end level the range is the start level alone: start 2 gives 2 to 2, and neither
  // given gives 1 to 1. Whether the key is present also decides if the open category list's
  // condition window is updated below.
  c.levelTo = args.value(QStringLiteral("txtEndGrade"), c.levelFrom).toInt();
  // 查询 of the category list starts from the drill's conditions.
  if (args.contains(QStringLiteral("txtEndGrade")) && gXmFLZZ1)
    if (frmXmFLZZCon* con = gXmFLZZ1->Dialog()) con->Show(c);
  w->Load(c, category);
  Front(w, args);
  return w;
}

void RegisterProjectDeptCategoryWindows(std::function<LedgerEnv*()> env, books::Placer place) {
  books::RegisterOpener(mdlXmZ::kXmBmZZCaption, env, place, OpenXmBmZZ);
  books::RegisterOpener(mdlXmZ::kXmFLZZCaption, env, place, OpenXmFLZZ);
  LedgerWindows::Register(
      LedgerWindows::kProjectBalanceDrill, [env](const QVariantMap& args, QObject* owner) {
        // Asked at each drill and not at registration, so the windows can be registered before
        // login; until an environment exists the drill does nothing.
        LedgerEnv* e = env();
        if (!e) return;
        // Lives on the stack, so it is valid only while DrillFromBalanceTable runs. An owner that
        // is no widget becomes a null parent.
        WidgetReporter reporter(qobject_cast<QWidget*>(owner));
        XmDrill::DrillFromBalanceTable(*e, args, mdlDrillDownZzMxz::WindowServices(), reporter, owner);
      });
}

}  // namespace project
