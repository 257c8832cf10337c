// How the voucher engines speak to the operator: a window answers with message
// boxes, tests record the texts. Every box of the component has the title "凭证".
#pragma once

#include <QString>

class VoucherMessages {
 public:
  enum class Icon { Error, Warning, Information, Question };
  virtual ~VoucherMessages() = default;
  // A message with an OK button.
  virtual void Show(const QString& text, Icon icon = Icon::Error,
                    const QString& title = QStringLiteral("凭证")) = 0;
  // A question with Yes and No; answers true for Yes.
  virtual bool Ask(const QString& text, const QString& title = QStringLiteral("凭证")) = 0;
};

// Says nothing and refuses every question: the silent variants of batch work.
class SilentMessages : public VoucherMessages {
 public:
  void Show(const QString&, Icon, const QString&) override {}
  bool Ask(const QString&, const QString&) override { return false; }
};
