// The reporter of the reconciliation and closing windows: stage texts go to
// the window's progress label, each step lets pending window events run so
// that 停止 can be pressed, and messages are the program's message boxes.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "outside/EngineReporter.h"


class ReconReporter : public EngineReporter {
 public:
  ReconReporter(QWidget* owner, QLabel* label) : owner_(owner), label_(label) {}
  void RequestStop() { stop_ = true; }
  void Reset() { stop_ = false; }
  void SetLabel(QLabel* label) { label_ = label; }

  void Show(Icon icon, const QString& caption, const QString& text) override;
  bool Ask(const QString& caption, const QString& text) override;
  void BeginProgress(const QString& label, qint64 total) override;
  bool StepProgress(qint64 done) override;
  void EndProgress() override {}
  void SetBusy(bool) override {}

 private:
  QPointer<QWidget> owner_;
  QPointer<QLabel> label_;
  bool stop_ = false;
};
