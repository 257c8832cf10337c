// Message boxes and progress of engines on the screen; see WidgetReporter.h.
#include "outside/ui/WidgetReporter.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>

WidgetReporter::WidgetReporter(QWidget* owner, QLabel* label, QProgressBar* bar)
    : owner_(owner), label_(label), bar_(bar) {}

void WidgetReporter::Show(Icon icon, const QString& caption, const QString& text) {
  QMessageBox::Icon qicon = QMessageBox::Information;
  switch (icon) {
    case Icon::Error:
      qicon = QMessageBox::Critical;
      break;
    case Icon::Warning:
      qicon = QMessageBox::Warning;
      break;
    case Icon::Question:
      qicon = QMessageBox::Question;
      break;
    case Icon::Information:
      break;
  }
  QMessageBox box(qicon, caption, text, QMessageBox::Ok, owner_);
  box.exec();
}

bool WidgetReporter::Ask(const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, owner_);
  return box.exec() == QMessageBox::Yes;
}

void WidgetReporter::BeginProgress(const QString& label, qint64 total) {
  total_ = total;
  stop_ = false;
  if (label_) {
    label_->setText(label);
    label_->show();
  }
  if (bar_) {
    bar_->setRange(0, total > 0 ? 100 : 0);
    bar_->setValue(0);
    bar_->show();
  }
  QApplication::processEvents();
}

bool WidgetReporter::StepProgress(qint64 done) {
  if (bar_ && total_ > 0) bar_->setValue(static_cast<int>(done * 100 / total_));
  QApplication::processEvents();
  return !stop_;
}

void WidgetReporter::EndProgress() { QApplication::processEvents(); }

void WidgetReporter::SetBusy(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}
