// Module PubMod1, window services: the wait box shown while a window loads,
// finding loaded windows by caption or tag, and the icon of the run mode.
#pragma once

#include <QIcon>
#include <QString>

class QWidget;

namespace PubMod1 {

// Hourglass pointer, the message in the wait box, the main window disabled,
// the box shown (not modal) with its busy bar running. A second call only
// changes the message.
void ShowWait(const QString& message);
// Normal pointer, busy bar stopped, main window enabled, box hidden. Does
// nothing when no box is up.
void HideWait();
// The wait box when it has been created (for tests), else nullptr.
QWidget* WaitBox();

// The wait box for a scope: ShowWait when made, HideWait however the scope
// is left (a throw, an early return), so that no failure leaves the box up,
// the main window disabled and the hourglass on. The box may be hidden
// before, by End or by a HideWait elsewhere (the window it waited for hides
// it once loaded); then the guard does nothing more: a box shown afresh
// since is not its box. A box already up when the guard is
// made is its maker's: the guard only changes the message. An empty message
// shows nothing (an opener whose wait text is optional).
class WaitBoxShown {
 public:
  explicit WaitBoxShown(const QString& message);
  ~WaitBoxShown() { End(); }
  WaitBoxShown(const WaitBoxShown&) = delete;
  WaitBoxShown& operator=(const WaitBoxShown&) = delete;

  // Hides the box now (before the window it waited for runs, or a message
  // the user must answer); the guard does nothing more after.
  void End();

 private:
  unsigned long long showing_ = 0;  // the showing it brought up; 0 when none
};

// The window the operator works in: the active child window of the main
// window's MDI area, else the active window.
QWidget* ActiveChildWindow();

// Whether a loaded window (shown or hidden; MDI children included) has this
// caption, compared without regard to letter case.
bool FormIsOpen(const QString& caption);
// Brings the loaded window with this caption (compared as FormIsOpen
// compares) to the front, its frame in the main window's area
// (ZwMain::FrontWindow); false when none is, or only a hidden window of its
// own (not in a frame) has it.
bool FrontForm(const QString& caption);
// Shows modally the first loaded window whose tag (dynamic property "Tag")
// equals `tag` exactly; true once it has returned, false when none has it.
bool ShowFormByTag(const QString& tag);

// The icon of a run mode ("ZW", "XJ", "WL", "XM"); the current run mode's
// when empty.
QIcon RunModeIcon(const QString& runMode = {});
// Gives the window the icon of the current run mode.
void SetFormIcon(QWidget* window);

}  // namespace PubMod1
