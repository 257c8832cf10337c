// Drives a modal window from a test: the action runs as soon as the window
// is up (looked for from the event loop), so exec() returns when it closes
// it.
//
// A watch lives while the test holds what WhenRefShows (or WhenShows,
// WhenTitled) returned: it ends when that goes out of scope, when it has
// answered its window, or after a generous time limit for a window that
// never comes. So a watch meant for one box never answers a later one,
// however slow the machine: it ends with the step it was made for, not
// after a count of event-loop turns.
//
// A window already up when the watch was made (the dialog whose answer
// makes it) and a window another watch answered are not its window. When
// several watches could answer one window, one made for its class or title
// goes first, then the latest made (the innermost step). A window that no
// live watch was made for fails the test with its title and is closed, so
// that the test goes on.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ModalWatch {
  bool shown = false;     // a modal window came and the action ran
  bool finished = false;  // the watch has ended: answered, cancelled or out of time
  // Set by the test once the window can no longer come (the watch ends as
  // well when the test lets go of it).
  bool cancelled = false;

  // What the watch is made for: null takes any window.
  std::function<bool(QWidget*)> accepts;
  std::string madeFor;  // said in a failure
  std::function<void(QWidget*)> action;
  std::vector<QPointer<QWidget>> before;  // modal windows up when it was made
  QDeadlineTimer deadline;
  quint64 order = 0;  // later made, higher
};

namespace modalanswer {

// How long a watch waits for a window that never comes, in milliseconds:
// far past what a loaded machine needs, so that a missing window still ends
// the watch (and a test that waits on it).
inline constexpr int kLimitMs = 60000;
// How often the event loop is asked for the modal window.
inline constexpr int kPollMs = 10;

inline std::vector<std::weak_ptr<ModalWatch>>& Live() {
  static std::vector<std::weak_ptr<ModalWatch>> live;
  return live;
}

// Windows a watch has answered (some stay up while their answer runs).
inline std::vector<QPointer<QWidget>>& Answered() {
  static std::vector<QPointer<QWidget>> answered;
  return answered;
}

inline bool Holds(const std::vector<QPointer<QWidget>>& list, const QWidget* w) {
  return std::any_of(list.begin(), list.end(), [w](const QPointer<QWidget>& p) { return p.data() == w; });
}

inline void Drop(std::vector<QPointer<QWidget>>& list, const QObject* w) {
  list.erase(std::remove_if(list.begin(), list.end(), [w](const QPointer<QWidget>& p) { return !p || p.data() == w; }),
             list.end());
}

// A window hidden is no longer the one seen: shown again (a dialog kept and
// run once more), it is a new window to answer.
class HiddenWatch : public QObject {
 public:
  static HiddenWatch& Instance() {
    static HiddenWatch* instance = new HiddenWatch;
    return *instance;
  }
  void Follow(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override;
};

inline quint64 NextOrder() {
  static quint64 order = 0;
  return ++order;
}

inline std::vector<QPointer<QWidget>> ModalWindowsUp() {
  std::vector<QPointer<QWidget>> up;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->windowModality() != Qt::NonModal) up.emplace_back(t);
  if (QWidget* m = QApplication::activeModalWidget(); m && !Holds(up, m)) up.emplace_back(m);
  for (const QPointer<QWidget>& w : up) HiddenWatch::Instance().Follow(w);
  return up;
}

inline bool HiddenWatch::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Hide && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
    Drop(Answered(), o);
    for (const auto& p : Live())
      if (auto w = p.lock()) Drop(w->before, o);
  }
  return false;
}

inline bool Open(const ModalWatch& w) { return !w.finished && !w.cancelled && !w.deadline.hasExpired(); }

// The live watch that is to answer `window`: made for it first, then the
// latest made; null when none may.
inline std::shared_ptr<ModalWatch> Chosen(QWidget* window, bool* someWatchWaits) {
  std::shared_ptr<ModalWatch> best;
  bool bestMadeFor = false;
  *someWatchWaits = false;
  auto& live = Live();
  live.erase(std::remove_if(live.begin(), live.end(),
                            [](const std::weak_ptr<ModalWatch>& p) {
                              auto w = p.lock();
                              return !w || !Open(*w);
                            }),
             live.end());
  for (const auto& p : live) {
    auto w = p.lock();
    if (!w || Holds(w->before, window)) continue;
    *someWatchWaits = true;
    const bool madeFor = w->accepts && w->accepts(window);
    if (w->accepts && !madeFor) continue;
    if (!best || (madeFor && !bestMadeFor) || (madeFor == bestMadeFor && w->order > best->order)) {
      best = w;
      bestMadeFor = madeFor;
    }
  }
  return best;
}

inline void Close(QWidget* w) {
  if (auto* d = qobject_cast<QDialog*>(w))
    d->reject();
  else
    w->close();
}

inline void Poll(const std::weak_ptr<ModalWatch>& weak) {
  QTimer::singleShot(kPollMs, [weak] {
    std::shared_ptr<ModalWatch> watch = weak.lock();
    if (!watch) return;  // the test let go of it
    if (!Open(*watch)) {
      watch->finished = true;
      return;
    }
    QWidget* w = QApplication::activeModalWidget();
    if (w && w->isVisible() && !Holds(watch->before, w) && !Holds(Answered(), w)) {
      bool someWatchWaits = false;
      const std::shared_ptr<ModalWatch> chosen = Chosen(w, &someWatchWaits);
      if (chosen == watch) {
        watch->shown = true;
        watch->finished = true;
        Answered().emplace_back(w);
        HiddenWatch::Instance().Follow(w);
        watch->action(w);
        return;
      }
      if (!chosen && someWatchWaits) {
        ADD_FAILURE() << "a window no watch was made for: \"" << w->windowTitle().toStdString() << "\" ("
                      << w->metaObject()->className() << "), while waiting for " << watch->madeFor;
        Answered().emplace_back(w);
        HiddenWatch::Instance().Follow(w);
        Close(w);
      }
    }
    Poll(weak);
  });
}

inline std::shared_ptr<ModalWatch> Start(std::function<bool(QWidget*)> accepts, std::string madeFor,
                                         std::function<void(QWidget*)> action, int limitMs) {
  auto watch = std::make_shared<ModalWatch>();
  watch->accepts = std::move(accepts);
  watch->madeFor = std::move(madeFor);
  watch->action = std::move(action);
  watch->before = ModalWindowsUp();
  watch->deadline = QDeadlineTimer(limitMs);
  watch->order = NextOrder();
  Drop(Answered(), nullptr);
  Live().push_back(watch);
  Poll(watch);
  return watch;
}

}  // namespace modalanswer

// The next modal window that comes while the returned watch is held, any
// class. `attempts` was a count of 10 ms turns; it is now only a floor
// under the time limit (kLimitMs), kept so that callers written for it
// still read the same.
[[nodiscard]] inline std::shared_ptr<ModalWatch> WhenRefShows(std::function<void(QWidget*)> action,
                                                              int attempts = 200) {
  return modalanswer::Start({}, "any modal window", std::move(action),
                            std::max(modalanswer::kLimitMs, attempts * modalanswer::kPollMs));
}

// The next modal window of class `W` (QMessageBox, a dialog's class) while
// the watch is held; another window comes first and no other watch takes
// it: the test fails with its title.
template <class W>
[[nodiscard]] std::shared_ptr<ModalWatch> WhenShows(std::function<void(W*)> action) {
  return modalanswer::Start([](QWidget* w) { return qobject_cast<W*>(w) != nullptr; },
                            std::string("a ") + W::staticMetaObject.className(),
                            [action = std::move(action)](QWidget* w) { action(qobject_cast<W*>(w)); },
                            modalanswer::kLimitMs);
}

// The next modal window titled `title` while the watch is held.
[[nodiscard]] inline std::shared_ptr<ModalWatch> WhenTitled(const QString& title,
                                                            std::function<void(QWidget*)> action) {
  return modalanswer::Start([title](QWidget* w) { return w->windowTitle() == title; },
                            "a window titled \"" + title.toStdString() + "\"", std::move(action),
                            modalanswer::kLimitMs);
}

// Waits until the watch has answered its window (true) or has ended without
// one; for a window that comes after the step that opens it returned.
inline bool WaitAnswered(const std::shared_ptr<ModalWatch>& watch) {
  while (!watch->shown && modalanswer::Open(*watch)) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return watch->shown;
}

// Clicks the button of `caption` in a dialog, as the user would; false when
// it has none.
inline bool ClickButton(QWidget* dialog, const QString& caption) {
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text() == caption) {
      b->click();
      return true;
    }
  return false;
}
