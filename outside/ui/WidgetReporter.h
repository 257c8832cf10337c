// The engines' reporter on the screen: message boxes over an owner window,
// a progress label and bar the owner provides (or none), and the wait cursor.
#pragma once

#include <QPointer>
#include <QWidget>

#include "outside/EngineReporter.h"

class QLabel;
class QProgressBar;

class WidgetReporter : public EngineReporter {
 public:
  // label and bar may be null; progress then only keeps the window responsive.
  explicit WidgetReporter(QWidget* owner, QLabel* label = nullptr, QProgressBar* bar = nullptr);

  void Show(Icon icon, const QString& caption, const QString& text) override;
  bool Ask(const QString& caption, const QString& text) override;
  void BeginProgress(const QString& label, qint64 total) override;
  bool StepProgress(qint64 done) override;
  void EndProgress() override;
  void SetBusy(bool busy) override;

  // Set by the owner's stop button; StepProgress then answers false.
  void RequestStop() { stop_ = true; }

 private:
  QPointer<QWidget> owner_;
  QPointer<QLabel> label_;
  QPointer<QProgressBar> bar_;
  qint64 total_ = 0;
  bool stop_ = false;
};
