// What the openers of the keyed multi-column ledgers (department, project)
// do before their dialog: over the open window without a drill the dialog
// shows again, a drill fills the open window or a new one.
#pragma once

#include <QLatin1Char>
#include <QPointer>
#include <QVariantMap>
#include <functional>

#include "books/ui/BookWindows.h"
#include "books/ui/KeyedMultiOpen.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ZwMainTasks.h"

namespace books {

// The drill's parent account (as code and "code name"), its months and its
// "Include" in `c`.
template <typename Cond>
void TakeDrill(LedgerEnv& env, const QVariantMap& args, const QString& account, Cond& c) {
  c.account = account;
  c.accountText = account + QLatin1Char(' ') + env.GetKmAttr(account, 3).toString();
  const DrillMonths months = DrillMonthsOf(args);
  c.m1 = months.m1;
  c.m2 = months.m2;
  c.include = args.value(QStringLiteral("Include")).toBool();
}

// Without `drill` over the open window: the id goes back and the window's
// dialog shows again (查询). With `drill`: the open window, or a new one
// `make` answers (placed by `place`), takes the id and loads `cond`, which
// its dialog shows. Null for neither: the launcher's first opening goes
// through the dialog. W offers rSearch, Dialog (with Show) and Load.
template <typename W, typename Cond>
W* ReopenOrDrill(QPointer<W>& open, const QString& id, bool drill, const Placer& place,
                 const std::function<W*()>& make, const std::function<Cond()>& cond) {
  if (open && !drill) {
    if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
    open->rSearch();
    return open;
  }
  if (!drill) return nullptr;
  if (!open) {
    open = make();
    PlaceWindow(open, place);
  }
  HoldDrillFunction(*open, id);
  const Cond c = cond();
  if (auto* con = open->Dialog()) con->Show(c);
  open->Load(c);
  return open;
}

}  // namespace books
