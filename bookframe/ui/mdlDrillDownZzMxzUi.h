// The drill router's part that works on windows: the program's own drill
// services (open windows by caption, the task gate) and the book format a
// drill hands to its target's format box.
#pragma once

#include <QString>

#include "bookframe/mdlDrillDownZzMxz.h"

class QComboBox;

namespace mdlDrillDownZzMxz {

// isOpen: PubMod1::FormIsOpen; take and release: ZwMain::CheckTask.
DrillServices WindowServices();

// Puts `box` on the entry `format` when it lists it (its own handlers run);
// a format it does not list, or an empty one, leaves the box as it was.
// Answers whether the box now shows `format`.
bool SetStyleText(const QString& format, QComboBox* box);

}  // namespace mdlDrillDownZzMxz
