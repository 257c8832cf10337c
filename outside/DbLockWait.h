// Database kit: what a thread does while one of its statements waits for
// another station's lock. The kit's statements wait inside the engine's
// call (SQLite's busy handler, the server's lock_timeout), which on the
// windows' thread would leave every window unpainted for the whole wait.
// A watcher installed for the thread (the windows layer installs one,
// LockWaitShown) is told as a wait goes on and again once the statement
// that waited is over, so that it can show the wait and let the windows
// repaint meanwhile.
#pragma once

namespace DbLockWait {

class Watcher {
 public:
  virtual ~Watcher() = default;
  // A statement of this thread has been waiting for a while, and still
  // waits: called again every kPauseMs or so. It may process the window
  // system's events (never the user's input: the waiting statement's
  // transaction is open); statements of the waiting connection asked
  // meanwhile are refused as busy.
  virtual void Waiting() = 0;
  // The statement that waited is over, however it ended.
  virtual void Done() = 0;
};

// How long a statement waits before its watcher is first told, and how
// often after; on a watched server connection also the server's lock wait
// between two tries of the statement.
inline constexpr int kPauseMs = 150;

// Installs `watcher` for the calling thread (nullptr takes it away). A
// server connection opened on a watched thread waits for a lock in steps of
// kPauseMs, each statement tried again (in a transaction under a savepoint)
// until the kit's wait (DbConnection::LockWaitMs) is spent.
void Watch(Watcher* watcher);
bool Watched();

// Called by the kit while a statement of `conn` waits: tells the watcher
// when it is time (never from within its own Waiting), `conn` pausing the
// while. Never throws: a failure inside the watcher is logged.
void Pause(const void* conn);
// Whether `conn` is pausing now: the kit refuses its statements then.
bool Pausing(const void* conn);

// One of the kit's statements begins or ends on this thread; when the
// outermost ends after a wait was told, the watcher's Done runs.
void StatementBegins();
void StatementEnds();

}  // namespace DbLockWait
