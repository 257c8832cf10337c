// The launchers of the department and project accounting menu items: which
// condition window each opens, under which function id, and the steps from
// the menu to the window (an open window shown again, the run mode, the
// task gate). The windows belong to later folders, which register them in
// LedgerWindows under the book's name; until one is there its launcher says
// "[名称]尚未提供,暂时不能使用".
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class EngineReporter;
class QObject;

namespace mdlBmXm {

enum class LaunchKind {
  Department,    // fixed "GL" id in every run mode
  Project,       // "IM" + digits in run mode "XM", nothing in any other
  Construction,  // fixed "GL" id, and the project-class test of the project windows
};

struct Launcher {
  QString procedure;     // "ShowBmKmZZCon"
  QString bar;           // the menu item, "barBMKMZZ"
  QStringList captions;  // the open windows looked for; the first names the book
  QString id;            // the "GL" id, or the digits of the "IM" id
  LaunchKind kind;
  QString window;  // the condition window, "frmBmKmZZCon"
  // The caption looked for is the window's own: when it is open the
  // launcher does nothing at all.
  bool ownCaption = false;

  // The name the window is registered under in LedgerWindows.
  const QString& Name() const { return captions.first(); }
  // The function id in a run mode; "" where the launcher does nothing.
  QString FunctionId(const QString& runMode) const;
};

// Every launcher, in menu order.
const QList<Launcher>& Launchers();
// The launcher behind a menu item; null when none.
const Launcher* LauncherOf(const QString& bar);

// What a launcher needs of the program: whether a window with a caption is
// open, and the task gate (take the id: true when granted, the refusal
// said by the gate; release it again).
struct LaunchServices {
  std::function<bool(const QString& caption)> isOpen;
  std::function<bool(const QString& id)> take;
  std::function<void(const QString& id)> release;
};

enum class LaunchResult {
  NotBuilt,    // the window is not there yet: said through the reporter
  Nothing,     // the run mode offers no function, or the window is open already
  ShownAgain,  // the open condition window was shown again, no gate asked
  Refused,     // the gate refused
  Opened,      // the window's opener ran with the id
  Failed,      // the opener failed (said); the id was given back
};

// Runs a launcher. The opener hears "funcId" (the id taken, which the
// window gives back when it closes, "" when shown again), "launcher" (the
// procedure) and "window" (the condition window's name).
LaunchResult Launch(const Launcher& launcher, const QString& runMode, const LaunchServices& services,
                    EngineReporter& reporter, QObject* owner = nullptr);

}  // namespace mdlBmXm
