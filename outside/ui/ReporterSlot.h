// Where a window or dialog tells the engines' messages: to the reporter a
// caller (a test) handed in, else to message boxes over the window, made at
// first use.
#pragma once

#include <memory>

#include "outside/EngineReporter.h"
#include "outside/ui/WidgetReporter.h"

class QWidget;

class ReporterSlot {
 public:
  explicit ReporterSlot(QWidget* owner) : owner_(owner) {}
  ReporterSlot(const ReporterSlot&) = delete;
  ReporterSlot& operator=(const ReporterSlot&) = delete;

  // `reporter` (null: the window's own boxes again) hears what follows.
  void Set(EngineReporter* reporter) { set_ = reporter; }
  EngineReporter& Get() {
    if (set_) return *set_;
    if (!own_) own_ = std::make_unique<WidgetReporter>(owner_);
    return *own_;
  }

 private:
  QWidget* owner_;
  EngineReporter* set_ = nullptr;
  std::unique_ptr<EngineReporter> own_;
};
