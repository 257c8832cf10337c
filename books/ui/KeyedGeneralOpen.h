// Opening an auxiliary general ledger (department, project): from its menu
// item the condition dialog first (books::OpenFromMenu); from a drill or
// the balance table the open window or a new one, filled from the drill's
// conditions without its dialog shown, the dialog showing them for 查询.
#pragma once

#include <QComboBox>
#include <QPointer>
#include <QVariantMap>
#include <algorithm>
#include <functional>

#include "bookframe/LedgerWindows.h"
#include "bookframe/ui/mdlDrillDownZzMxzUi.h"
#include "books/ui/BookOpeners.h"

namespace books {

// A drill's months ("m1", 1 when not given; "m2", never before it) and its
// "Include", in `c`.
template <typename Cond>
void TakeDrillMonths(const QVariantMap& args, Cond& c) {
  c.m1 = mdlDrillDownZzMxz::ArgMonth(args, "m1", 1);
  c.m2 = std::max(c.m1, mdlDrillDownZzMxz::ArgMonth(args, "m2", c.m1));
  c.include = mdlDrillDownZzMxz::ArgInclude(args);
}

// `drilled`: the args name a selection (else the menu's path); `cond` makes
// the conditions of the drill, `show` puts them on the window's dialog
// before it keeps them as its own. W offers Dialog() and Load(Cond).
template <typename W, typename Con, typename Cond>
W* OpenGeneral(LedgerEnv& env, QPointer<W>& open, const QVariantMap& args, bool drilled, QWidget* owner,
               const Placer& place, const std::function<Cond()>& cond,
               const std::function<void(Con&, const Cond&)>& show) {
  const QString id = args.value(QStringLiteral("funcId")).toString();
  if (!drilled) return OpenFromMenu<W, Con>(env, open, id, owner, place);
  W* w = OpenForDrill(env, open, id, place);
  const Cond c = cond();
  // 查询 starts from what the drill shows.
  if (Con* con = w->Dialog()) {
    show(*con, c);
    con->cond = c;
  }
  w->Load(c);
  mdlDrillDownZzMxz::ShowDrilled(w, args, w->StyleCombo());
  return w;
}

// Registers `open` (an opener taking the environment, the args, the owner
// and `place`) with LedgerWindows under `name`; a call opens over the
// caller while `env` answers an environment (null before login: nothing
// opens).
template <typename Open>
void RegisterOpener(const QString& name, const std::function<LedgerEnv*()>& env, const Placer& place,
                    Open open) {
  LedgerWindows::Register(name, [env, place, open](const QVariantMap& args, QObject* owner) {
    if (LedgerEnv* e = env()) open(*e, args, qobject_cast<QWidget*>(owner), place);
  });
}

}  // namespace books
