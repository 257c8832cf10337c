// How a statistics window opens after its wizard: the wizard runs modal;
// on its finish the window takes it, is placed and computes. The wizard
// gives the launcher's function id back itself when it goes.
#pragma once

#include <QDialog>

#include "books/ui/BookWindows.h"

class LedgerEnv;

namespace books {

// Runs `wizard` (made by the caller, with its lists filled) and opens the
// window on its finish, computing through `compute`. Answers the window;
// null when the wizard was cancelled, which is then deleted.
template <class Window, class Wizard>
Window* OpenAfterWizard(LedgerEnv& env, Wizard* wizard, const Placer& place, void (Window::*compute)()) {
  if (wizard->exec() != QDialog::Accepted || !wizard->Finished()) {
    delete wizard;
    return nullptr;
  }
  auto* w = new Window(env);
  w->SetWizard(wizard);
  PlaceWindow(w, place);
  (w->*compute)();
  return w;
}

}  // namespace books
