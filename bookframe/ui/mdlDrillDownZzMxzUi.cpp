// The drill router's window services; see mdlDrillDownZzMxzUi.h.
#include "bookframe/ui/mdlDrillDownZzMxzUi.h"

#include <QComboBox>
#include <QWidget>

#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"

namespace mdlDrillDownZzMxz {

// Connects the drill router to the program's real windows: WindowServices wraps the caption lookup
// and the task gate in lambdas, and the Arg helpers decode a drill's argument map. ShowDrilled
// sets the book format before it brings the target to the front.
DrillServices WindowServices() {
  DrillServices s;
  s.isOpen = [](const QString& caption) { return PubMod1::FormIsOpen(caption); };
  s.take = [](const QString& id) { return ZwMain::CheckTask(id, -1); };
  s.release = [](const QString& id) { ZwMain::CheckTask(id, 0); };
  return s;
}

bool SetStyleText(const QString& format, QComboBox* box) {
  if (!box || format.trimmed().isEmpty()) return false;
  const int i = box->findText(format.trimmed());
  if (i < 0) return false;
  box->setCurrentIndex(i);
  return true;
}

int ArgMonth(const QVariantMap& args, const char* name, int fallback) {
  // A value that does not convert to a number becomes 0 and is then raised to month 1; 13 is
  // lowered to 12.
  return qBound(1, args.value(QString::fromLatin1(name), fallback).toInt(), 12);
}

bool ArgInclude(const QVariantMap& args) {
  // "Include" wins when present, even if it is false; "include" is just the fallback.
  return args.value(QStringLiteral("Include"), args.value(QStringLiteral("include"))).toBool();
}

void ShowDrilled(QWidget* window, const QVariantMap& args, QComboBox* style) {
  SetStyleText(args.value(QStringLiteral("bookFormat")).toString(), style);
  ZwMain::FrontWindow(window);
  window->activateWindow();
}

}  // namespace mdlDrillDownZzMxz
