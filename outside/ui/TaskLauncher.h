// Opens the windows of functions through the task gate: a window registered
// under its function id holds the id while it lives and gives it back when
// it closes; a second launch while it is open brings its frame to the front
// again (ZwMain::FrontWindow), asking the gate nothing.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

class TaskLauncher : public QObject {
  Q_OBJECT
 public:
  // The gate (id, mode -1 take / 0 release) -> granted; ZwMain::CheckTask
  // by default.
  using GateFn = std::function<bool(const QString& id, int mode)>;

  explicit TaskLauncher(QObject* parent = nullptr);
  void SetGate(GateFn gate) { gate_ = std::move(gate); }

  // Brings the window open under `id` to the front without asking the gate, or asks
  // the gate and shows the window `make` builds (it should delete itself on
  // close). Answers the window shown; null when refused or not made.
  QWidget* Launch(const QString& id, const std::function<QWidget*()>& make);
  // Asks the gate, runs `work` (a modal window) and releases the id after it.
  // False when refused.
  bool RunHeld(const QString& id, const std::function<void()>& work);

  QWidget* OpenWindow(const QString& id) const { return open_.value(id); }

 private:
  GateFn gate_;
  QHash<QString, QPointer<QWidget>> open_;
};
