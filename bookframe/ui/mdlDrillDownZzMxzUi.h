// The drill router's part that works on windows: the program's own drill
// services (open windows by caption, the task gate) and the book format a
// drill hands to its target's format box.
#pragma once

#include <QString>
#include <QVariantMap>

#include "bookframe/mdlDrillDownZzMxz.h"

class QComboBox;
class QWidget;

namespace mdlDrillDownZzMxz {

// isOpen: PubMod1::FormIsOpen; take and release: ZwMain::CheckTask.
DrillServices WindowServices();

// Puts `box` on the entry `format` when it lists it (its own handlers run);
// a format it does not list, or an empty one, leaves the box as it was.
// Answers whether the box now shows `format`.
bool SetStyleText(const QString& format, QComboBox* box);

// What every opener reads of a drill's arguments: a month member (1 to 12,
// `fallback` when missing) and the include flag ("Include", or the balance
// table's "include").
int ArgMonth(const QVariantMap& args, const char* name, int fallback);
bool ArgInclude(const QVariantMap& args);
// After a drill's fill: the target takes "bookFormat" when its box lists it
// and comes to the front.
void ShowDrilled(QWidget* window, const QVariantMap& args, QComboBox* style);

}  // namespace mdlDrillDownZzMxz
