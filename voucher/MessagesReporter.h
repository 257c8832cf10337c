// The component's message sink as an engine reporter, so engines written
// against EngineReporter speak through the window's VoucherMessages.
#pragma once

#include "outside/EngineReporter.h"
#include "voucher/VoucherMessages.h"

// Forwards an engine's messages and questions to VoucherMessages, translating the icon and putting
// the text before the caption as that class expects. Progress and busy calls have no effect here.
class MessagesReporter : public EngineReporter {
 public:
  explicit MessagesReporter(VoucherMessages& msg) : msg_(msg) {}
  void Show(Icon icon, const QString& caption, const QString& text) override {
    using V = VoucherMessages::Icon;
    // An icon other than these three is shown as information.
    const V i = icon == Icon::Error ? V::Error
                : icon == Icon::Warning ? V::Warning
                : icon == Icon::Question ? V::Question
                                         : V::Information;
    msg_.Show(text, i, caption);
  }
  bool Ask(const QString& caption, const QString& text) override { return msg_.Ask(text, caption); }
  void BeginProgress(const QString&, qint64) override {}
  bool StepProgress(qint64) override { return true; }
  void EndProgress() override {}
  void SetBusy(bool) override {}

 private:
  // Borrowed, so the sink must outlive this reporter.
  VoucherMessages& msg_;
};
