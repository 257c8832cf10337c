// The layout object of the ledger windows: carries out a resize plan on a
// window, finding each control by its object name. A unit is unitsX × 10
// twips across and unitsY × 12 twips down (20 by 16 pixels at 96 dots per
// inch for the plans' 30 and 20), so that the plans' numbers give a title
// area of seven label lines and a status strip of one button's height.
#pragma once

#include <QRect>
#include <QString>
#include <stdexcept>

#include "bookframe/mdlBmXmResize.h"

class QWidget;

class FormLayout {
 public:
  // Thrown when a control of the plan is not on the window.
  struct MissingControl : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  void SetForm(QWidget* window, int unitsX, int unitsY);
  // Places one control; throws MissingControl when the window has none of that name.
  void Place(const mdlBmXm::Placement& p);
  // The rectangle a placement gives a control of `current` geometry inside
  // a parent of `parentSize` (pixels); `hint` is the control's own size.
  QRect Geometry(const mdlBmXm::Placement& p, const QSize& parentSize, const QRect& current,
                 const QSize& hint) const;

  // The whole plan: the always part, then the part with the stop button,
  // or, when a control of it is missing, the part without one.
  static void Apply(QWidget* window, const mdlBmXm::ResizePlan& plan);

 private:
  QWidget* window_ = nullptr;
  double unitX_ = 20, unitY_ = 16;
};

namespace mdlBmXm {
// The windows' resize handlers: the plan of the key carried out on `window`.
void ResizeForm(QWidget* window, const QString& key);
void ResizeRptForm(QWidget* window, const QString& key);
}  // namespace mdlBmXm
