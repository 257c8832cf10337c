// The voucher engines' messages shown as message boxes over a window.
#pragma once

#include <memory>

#include "outside/ui/WidgetReporter.h"
#include "voucher/VoucherMessages.h"

class QWidget;

class BoxMessages : public VoucherMessages {
 public:
  explicit BoxMessages(QWidget* parent = nullptr)
      : VoucherMessages(std::make_unique<WidgetReporter>(parent)) {}
};
