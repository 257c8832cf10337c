// The login object as the voucher component uses it: the task (function) lock.
#pragma once

#include <QString>

class VoucherLogin {
 public:
  virtual ~VoucherLogin() = default;
  // Takes (take true) or releases the function lock of `funcId`. A refusal
  // answers false with the login object's text in `refusal` (may be empty).
  virtual bool TaskRequest(const QString& funcId, bool take, QString* refusal) = 0;
};
