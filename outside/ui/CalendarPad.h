// Calendar pop-up under a date box: opens on the box's date and answers the
// chosen date as text with the caller's separator.
#pragma once

#include <QString>

class QWidget;

class CalendarPad {
 public:
  // Position relative to the owner window's top-left corner, in pixels; both
  // 0: centred over the owner.
  int Left = 0;
  int Top = 0;
  QString Separator = QStringLiteral("-");
  // The opening date in any of the forms yyyy-m-d, yyyy.m.d, yyyy/m/d; today
  // when it is none of them.
  QString DateText;
  QString Caption = QStringLiteral("日历");

  // Height of the pop-up in pixels, so that a caller can place it above a box.
  int Height() const;
  // Modal. The chosen date as "yyyy" + Separator + "MM" + Separator + "dd";
  // on cancel the opening text unchanged.
  QString Show(QWidget* owner = nullptr);
};
