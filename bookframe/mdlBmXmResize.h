// Where the department and project ledger windows, the digest summary and
// the project and department report windows put their controls when they
// are resized: a title area on top, the grid in the middle, a status strip
// at the bottom. A plan of placements in layout units, by report key; the
// layout object (bookframe/ui/FormLayout) carries it out on a window.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace mdlBmXm {

struct Placement {
  enum Kind { Block, Item };
  Kind kind = Block;
  QString control;               // object name; "Header(1)" for element 1 of a control array
  double width = 0, height = 0;  // units; 0: the control keeps its own
  // Distances from the left, right, top and bottom edge of the control's
  // parent, in units; nothing (Null) leaves that side free.
  std::optional<double> left, right, top, bottom;
  // Items only: centre across when neither side is given; fit the width to
  // the control's text when that is narrower. Left out: false.
  bool centre = false, fit = false;
};

struct ResizePlan {
  int unitsX = 30, unitsY = 20;  // the layout's unit sizes (SetForm)
  QList<Placement> always;       // placed first
  QList<Placement> withStop;     // the status strip with its stop button, the key's controls
  // Placed instead of withStop when a placement of it fails (a window
  // without a stop button): the message label at the left edge, then the
  // key's controls. A failure here goes to the caller.
  QList<Placement> withoutStop;
};

// The ledger windows' plan; `visible` tells which labels the window shows
// (the digest summary stacks only the visible ones).
ResizePlan ResizeForm(const QString& key, const std::function<bool(const QString& control)>& visible = {});
// The report windows' plan ("XMTJ", "BMSZ", "ViewItem", "ItemZC").
ResizePlan ResizeRptForm(const QString& key);

}  // namespace mdlBmXm
