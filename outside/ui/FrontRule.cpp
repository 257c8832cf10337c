// The front rule's lookup; see FrontRule.h.
#include "outside/ui/FrontRule.h"

#include <QMdiArea>
#include <QMdiSubWindow>

Qt::WindowStates FrontRule::StateBeforeMinimised(const QMdiSubWindow* frame) const {
  return frame->windowState() & ~Qt::WindowMinimized;
}

FrontRule* FrontRule::Of(const QMdiArea* area) {
  return area ? area->findChild<FrontRule*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
