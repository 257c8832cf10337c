// The login object as the voucher component uses it: the task (function) lock.
#pragma once

#include <QString>
#include <utility>

class VoucherLogin {
 public:
  virtual ~VoucherLogin() = default;
  // Takes (take true) or releases the function lock of `funcId`. A refusal
  // answers false with the login object's text in `refusal` (may be empty).
  // It answers every failure, never throws.
  virtual bool TaskRequest(const QString& funcId, bool take, QString* refusal) = 0;
};

// One hold of a function or named lock, given back exactly once: by
// Release, or when the holder goes, on every way out of its scope (a
// failure thrown through it included). Without a login object nothing is
// taken and every Take succeeds.
class TaskHold {
 public:
  TaskHold(VoucherLogin* login, QString id) : login_(login), id_(std::move(id)) {}
  ~TaskHold() { Release(); }
  TaskHold(const TaskHold&) = delete;
  TaskHold& operator=(const TaskHold&) = delete;

  // Takes the hold (once); false with the login object's text in `refusal`
  // when refused.
  bool Take(QString* refusal = nullptr) {
    if (held_ || !login_) return true;
    held_ = login_->TaskRequest(id_, true, refusal);
    return held_;
  }
  // Gives the hold back when it is held; answers whether it was.
  bool Release() {
    if (!held_) return false;
    held_ = false;
    login_->TaskRequest(id_, false, nullptr);
    return true;
  }
  bool Held() const { return held_; }

 private:
  VoucherLogin* login_;
  QString id_;
  bool held_ = false;
};
