// How the voucher engines speak to the operator: through the program's
// EngineReporter (a window hands in the widget adapter, tests a recorder),
// with the component's caption "凭证" unless a message names its own.
#pragma once

#include <QString>
#include <memory>

#include "outside/EngineReporter.h"

class VoucherMessages {
 public:
  using Icon = EngineReporter::Icon;

  // Speaks through `reporter`, which must outlive this object.
  explicit VoucherMessages(EngineReporter& reporter) : reporter_(&reporter) {}
  // Speaks through a reporter of its own.
  explicit VoucherMessages(std::unique_ptr<EngineReporter> own)
      : own_(std::move(own)), reporter_(own_.get()) {}
  VoucherMessages(const VoucherMessages&) = delete;
  VoucherMessages& operator=(const VoucherMessages&) = delete;
  virtual ~VoucherMessages() = default;

  // A message with an OK button.
  void Show(const QString& text, Icon icon = Icon::Error, const QString& title = QStringLiteral("凭证")) {
    reporter_->Show(icon, title, text);
  }
  // A question with Yes and No; answers true for Yes.
  bool Ask(const QString& text, const QString& title = QStringLiteral("凭证")) {
    return reporter_->Ask(title, text);
  }

  // The reporter behind: progress and the wait cursor of long voucher work.
  EngineReporter& Reporter() const { return *reporter_; }

 private:
  std::unique_ptr<EngineReporter> own_;
  EngineReporter* reporter_;
};

// Says nothing and refuses every question: the silent variants of batch work.
class SilentMessages : public VoucherMessages {
 public:
  SilentMessages() : VoucherMessages(std::make_unique<SilentReporter>()) {}
};
