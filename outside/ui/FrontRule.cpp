// The front rule's lookup; see FrontRule.h.
#include "outside/ui/FrontRule.h"

#include <QMdiArea>

FrontRule* FrontRule::Of(const QMdiArea* area) {
  return area ? area->findChild<FrontRule*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
