// The voucher engines' messages shown as message boxes over a window.
#pragma once

#include "voucher/VoucherMessages.h"

class QWidget;

class BoxMessages : public VoucherMessages {
 public:
  explicit BoxMessages(QWidget* parent = nullptr) : parent_(parent) {}
  void Show(const QString& text, Icon icon, const QString& title) override;
  bool Ask(const QString& text, const QString& title) override;

 private:
  QWidget* parent_;
};
