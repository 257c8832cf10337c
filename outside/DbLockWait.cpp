// What a thread does while a statement waits for a lock; see DbLockWait.h.
#include "outside/DbLockWait.h"

#include <exception>

#include "outside/Log.h"

namespace DbLockWait {
namespace {

struct ThreadState {
  Watcher* watcher = nullptr;
  const void* pausing = nullptr;  // the connection whose wait the watcher is being told of
  int statements = 0;             // the kit's statements running, nested
  bool told = false;              // the watcher knows of a wait not yet Done
};

ThreadState& state() {
  thread_local ThreadState s;
  return s;
}

}  // namespace

void Watch(Watcher* watcher) { state().watcher = watcher; }

bool Watched() { return state().watcher != nullptr; }

void Pause(const void* conn) {
  ThreadState& s = state();
  if (!s.watcher || s.pausing) return;
  s.pausing = conn;
  s.told = true;
  try {
    s.watcher->Waiting();
  } catch (const std::exception& e) {
    qCWarning(glOutside).noquote() << "while a statement waited for a lock:" << e.what();
  } catch (...) {
    qCWarning(glOutside) << "while a statement waited for a lock: an unknown failure";
  }
  s.pausing = nullptr;
}

bool Pausing(const void* conn) { return conn && state().pausing == conn; }

void StatementBegins() { ++state().statements; }

void StatementEnds() {
  ThreadState& s = state();
  if (--s.statements > 0 || !s.told || s.pausing) return;
  s.told = false;
  if (!s.watcher) return;
  try {
    s.watcher->Done();
  } catch (...) {
    qCWarning(glOutside) << "ending the wait for a lock failed";
  }
}

}  // namespace DbLockWait
