// Windows' engine reporter; see WidgetReporter.h.
#include "outside/ui/WidgetReporter.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <limits>

#include "outside/ui/ZwMainUi.h"

QMessageBox::Icon MessageBoxIcon(EngineReporter::Icon icon) {
  switch (icon) {
    case EngineReporter::Icon::Warning:
      return QMessageBox::Warning;
    case EngineReporter::Icon::Information:
      return QMessageBox::Information;
    case EngineReporter::Icon::Question:
      return QMessageBox::Question;
    case EngineReporter::Icon::Error:
      break;
  }
  return QMessageBox::Critical;
}

namespace {

// The dialog's range is an int: larger counts are shown in thousandths.
constexpr qint64 kScaled = 1000;

int BarValue(qint64 done, qint64 total) {
  if (total <= std::numeric_limits<int>::max()) return static_cast<int>(qBound<qint64>(0, done, total));
  return static_cast<int>(qBound<qint64>(0, done / (total / kScaled), kScaled));
}

}  // namespace

WidgetReporter::WidgetReporter(QWidget* owner) : owner_(owner) {}

WidgetReporter::~WidgetReporter() {
  progress_.reset();
  while (busyDepth_ > 0) SetBusy(false);
}

void WidgetReporter::Show(Icon icon, const QString& caption, const QString& text) {
  ZwMain::MsgBox(MessageBoxIcon(icon), text, caption, owner_);
}

bool WidgetReporter::Ask(const QString& caption, const QString& text) {
  return ZwMain::AskYesNo(text, caption, owner_);
}

void WidgetReporter::BeginProgress(const QString& label, qint64 total) {
  ++progressDepth_;
  total_ = qMax<qint64>(0, total);
  if (!progress_) {
    progress_ = std::make_unique<QProgressDialog>(owner_);
    progress_->setCancelButtonText(QStringLiteral("取消"));
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(500);
  }
  progress_->setLabelText(label);
  const int max = total_ <= std::numeric_limits<int>::max() ? static_cast<int>(total_) : int(kScaled);
  progress_->setRange(0, max);  // 0..0: no count known, a busy bar
  progress_->setValue(0);
}

bool WidgetReporter::StepProgress(qint64 done) {
  if (!progress_) return true;
  if (total_ > 0) progress_->setValue(BarValue(done, total_));
  QApplication::processEvents();
  return !progress_->wasCanceled();
}

void WidgetReporter::EndProgress() {
  if (progressDepth_ > 0) --progressDepth_;
  if (progressDepth_ == 0) progress_.reset();
}

void WidgetReporter::SetBusy(bool busy) {
  if (busy) {
    if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busyDepth_ > 0) {
    if (--busyDepth_ == 0) QApplication::restoreOverrideCursor();
  }
}
