// Opening the construction reports; see frmXmZjOpen.h.
#include "project/ui/frmXmZjOpen.h"

#include <QPointer>

#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "books/ui/BookOpeners.h"
#include "project/ui/frmItemZCCon.h"
#include "project/ui/frmItemZc.h"
#include "project/ui/frmViewItem.h"
#include "project/ui/frmViewItemCon.h"

namespace project {

namespace {
// Opens the two construction report windows through books::OpenFromMenu and hooks both openers to
// LedgerWindows under their launchers' names. A registered handler asks env for the environment at
// each call and does nothing when it gets null. The two pointers carry the open window from one
// call to the next, and a QPointer turns null by itself when its window is destroyed.
QPointer<frmViewItem> gViewItem;
QPointer<frmItemZc> gItemZc;

template <typename Show>
void RegisterBar(const char* bar, std::function<LedgerEnv*()> env, books::Placer place, Show show) {
  // A bar name without a launcher registers nothing and raises no error, so a misspelt one shows
  // only as a missing handler.
  const mdlBmXm::Launcher* launcher = mdlBmXm::LauncherOf(QString::fromLatin1(bar));
  if (!launcher) return;
  LedgerWindows::Register(launcher->Name(), [env, place, show](const QVariantMap& args, QObject* owner) {
    if (LedgerEnv* e = env())
      show(*e, args.value(QStringLiteral("funcId")).toString(), qobject_cast<QWidget*>(owner), place);
  });
}
}  // namespace

frmViewItem* ShowViewItemCon(LedgerEnv& env, const QString& funcId, QWidget* owner,
                             const books::Placer& place) {
  return books::OpenFromMenu<frmViewItem, frmViewItemCon>(env, gViewItem, funcId, owner, place);
}

frmItemZc* ShowItemZCCon(LedgerEnv& env, const QString& funcId, QWidget* owner, const books::Placer& place) {
  return books::OpenFromMenu<frmItemZc, frmItemZCCon>(env, gItemZc, funcId, owner, place);
}

void RegisterConstructionWindows(std::function<LedgerEnv*()> env, books::Placer place) {
  RegisterBar("barViewItem", env, place, &ShowViewItemCon);
  RegisterBar("barItemZC", env, place, &ShowItemZCCon);
}

}  // namespace project
