// The reporter of the reconciliation windows; see ReconReporter.h.
#include "posting/ui/ReconReporter.h"

#include <QCoreApplication>
#include <QLabel>

#include "outside/ui/ZwMainUi.h"

// Speaks for the engine through message boxes and a progress label, and lets the engine's step
// calls double as the point where a stop request is noticed.
void ReconReporter::Show(Icon icon, const QString& caption, const QString& text) {
  const QMessageBox::Icon box = icon == Icon::Error     ? QMessageBox::Critical
                                : icon == Icon::Warning ? QMessageBox::Warning
                                                        : QMessageBox::Information;
  ZwMain::MsgBox(box, text, caption, owner_);
}

bool ReconReporter::Ask(const QString& caption, const QString& text) {
  return QMessageBox::question(owner_, caption, text) == QMessageBox::Yes;
}

void ReconReporter::BeginProgress(const QString& label, qint64) {
  if (label_) label_->setText(label);
  QCoreApplication::processEvents();
}

bool ReconReporter::StepProgress(qint64) {
  // Events run before the flag is read, so a stop requested during this very call already ends the
  // run.
  QCoreApplication::processEvents();
  return !stop_;
}
