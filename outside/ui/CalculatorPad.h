// Calculator pop-up: a pocket calculator that works left to right; its
// result goes back to the caller (for example into an amount box).
#pragma once

#include <QChar>
#include <QString>

class QWidget;

class CalculatorPad {
 public:
  // Position relative to the owner window, pixels; both 0: centred.
  int Left = 0;
  int Top = 0;
  // Starting value; also the answer of a cancelled pad.
  double Value = 0;
  QString Caption = QStringLiteral("计算器");

  // Modal. The value shown when 确定 is pressed (a pending operation is
  // finished first); Value when cancelled.
  double Show(QWidget* owner = nullptr);

  // The keys: digits, ".", "+", "-", "*", "/", "=", "C" (clear), "\b" (erase
  // the last digit), "~" (change sign). Other keys are ignored.
  void PressKey(QChar key);
  // Starts over from `value`.
  void Reset(double value);
  QString Display() const;
  // The shown number (0 after an error).
  double Current() const;
  bool HasError() const { return error_; }

 private:
  double entryValue() const;
  void applyPending();

  double acc_ = 0;
  QChar pending_;
  QString entry_ = QStringLiteral("0");
  bool entering_ = false;
  bool error_ = false;
};
