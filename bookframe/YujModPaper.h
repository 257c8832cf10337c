// Paper codes of the print control as text names ("A4", "SELF_DEFINED" ...).
#pragma once

#include <QString>

namespace YujMod {
// The name of a paper code 1 to 68 or 256; empty for any other code.
QString PaperName(int code);
// The code of a paper name; 0 for a text that is no paper name.
int PaperCode(const QString& name);
}  // namespace YujMod
