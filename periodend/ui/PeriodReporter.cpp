// The reporter of the period-end windows; see PeriodReporter.h.
#include "periodend/ui/PeriodReporter.h"

#include <QCoreApplication>
#include <QLabel>

#include "outside/ui/ZwMainUi.h"

// Carries messages, questions and progress from the period-end work to the owner window, and tells
// that work when to stop.
void PeriodReporter::Show(Icon icon, const QString& caption, const QString& text) {
  const QMessageBox::Icon box = icon == Icon::Error     ? QMessageBox::Critical
                                : icon == Icon::Warning ? QMessageBox::Warning
                                                        : QMessageBox::Information;
  ZwMain::MsgBox(box, text, caption, owner_);
}

bool PeriodReporter::Ask(const QString& caption, const QString& text) {
  return QMessageBox::question(owner_, caption, text) == QMessageBox::Yes;
}

void PeriodReporter::BeginProgress(const QString& label, qint64) {
  // The label is optional; without one only events are processed.
  if (label_) label_->setText(label);
  QCoreApplication::processEvents();
}

bool PeriodReporter::StepProgress(qint64) {
  // Pending clicks are handled first, so a stop request made meanwhile already shows in stop_.
  QCoreApplication::processEvents();
  return !stop_;
}
