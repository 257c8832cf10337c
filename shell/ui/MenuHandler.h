// One row of the main window's menu handlers: the item, the gate its
// function id passes and what it opens. The main window walks the rows once
// when its menus are laid out.
#pragma once

#include <QString>
#include <functional>
#include <type_traits>

class QWidget;

struct MenuHandler {
  // Free: the item passes no gate here (it asks none, or its window takes
  // its id itself); Held: the id is held while the modal work runs; Window:
  // the id is held while the window made lives.
  enum class Gate { Free, Held, Window };

  QString bar;
  Gate gate = Gate::Free;
  // The function id of Held and Window, asked each time the item is chosen:
  // some follow the run mode or the account set.
  std::function<QString()> task;
  // Free and Held: what the item does, given a checkable item's state.
  std::function<void(bool checked)> run;
  // Window: the window (or its frame) the id is held for; null when none.
  std::function<QWidget*()> open;
  // Nothing happens before a login has bound the ledger.
  bool needsLedger = false;
  // Asked before the gate: a reason the item refuses, told as information.
  std::function<QString()> refusal;

  template <class F>
  static MenuHandler Free(const char* bar, F run, bool needsLedger = false) {
    return {QString::fromLatin1(bar), Gate::Free, {}, Checked(std::move(run)), {}, needsLedger, {}};
  }
  template <class F>
  static MenuHandler Held(const char* bar, std::function<QString()> task, F run, bool needsLedger = true) {
    return {
        QString::fromLatin1(bar), Gate::Held, std::move(task), Checked(std::move(run)), {}, needsLedger, {}};
  }
  static MenuHandler Window(const char* bar, std::function<QString()> task, std::function<QWidget*()> open,
                            bool needsLedger = true) {
    return {QString::fromLatin1(bar), Gate::Window, std::move(task), {}, std::move(open), needsLedger, {}};
  }
  // What an item does, whether or not it looks at its checked state.
  template <class F>
  static std::function<void(bool)> Checked(F f) {
    if constexpr (std::is_invocable_v<F, bool>)
      return f;
    else
      return [f = std::move(f)](bool) { f(); };
  }
  // A function id that never changes.
  static std::function<QString()> Id(const char* id) {
    return [id = QString::fromLatin1(id)] { return id; };
  }
};
