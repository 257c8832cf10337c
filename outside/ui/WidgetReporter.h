// The engine reporter of windows: messages through the program's message
// box service (ZwMain::MsgBox, so that tests can record them), questions as
// Yes/No boxes, progress in a QProgressDialog whose 取消 asks the engine to
// stop, and the wait cursor.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <memory>

#include "outside/EngineReporter.h"

class QProgressDialog;
class QWidget;

// The message box icon of an engine's message.
QMessageBox::Icon MessageBoxIcon(EngineReporter::Icon icon);

class WidgetReporter : public EngineReporter {
 public:
  // Boxes and the progress dialog are modal over `owner` (may be null).
  explicit WidgetReporter(QWidget* owner = nullptr);
  // Ends open progress and gives the cursor back.
  ~WidgetReporter() override;
  WidgetReporter(const WidgetReporter&) = delete;
  WidgetReporter& operator=(const WidgetReporter&) = delete;

  void Show(Icon icon, const QString& caption, const QString& text) override;
  bool Ask(const QString& caption, const QString& text) override;
  // Nested progress shares one dialog: an inner Begin changes its label and
  // range, the outer End closes it.
  void BeginProgress(const QString& label, qint64 total) override;
  bool StepProgress(qint64 done) override;
  void EndProgress() override;
  // Calls may nest; the cursor comes back after the last SetBusy(false).
  void SetBusy(bool busy) override;

  // The dialog while progress is open (for tests), else null.
  QProgressDialog* Progress() const { return progress_.get(); }

 private:
  QPointer<QWidget> owner_;
  std::unique_ptr<QProgressDialog> progress_;
  int progressDepth_ = 0;
  qint64 total_ = 0;
  int busyDepth_ = 0;
};
