// The rule of the window at the front of a main window's child area, as the
// folders below the shell reach it. The area's rule is the shell's
// (shell/ui/MdiFront); ZwMain::FrontWindow hands it every frame a user asked
// for again (a launcher or an opener that finds its window loaded), so that
// the rule keeps that frame at the front from then on: active, raised,
// focused and painted.
#pragma once

#include <QObject>

class QMdiArea;
class QMdiSubWindow;

class FrontRule : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // `frame` is the window the user wants at the front now; the rule puts
  // it there once the event loop is back, after Qt's own activations.
  virtual void Want(QMdiSubWindow* frame) = 0;
  // The rule of `area` (a direct child of it); null when it has none.
  static FrontRule* Of(const QMdiArea* area);
};
