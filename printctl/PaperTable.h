// Paper codes of the control (the Windows paper numbers 1 to 68, 256 for a
// self-defined size) mapped onto Qt page sizes.
#pragma once

#include <QPageSize>
#include <QString>

namespace PaperTable {
// The Qt page size of a code; a self-defined code needs its size in 0.1 mm.
// Unknown codes give an invalid QPageSize.
QPageSize PageSizeOf(int code, int selfWidth = 0, int selfHeight = 0);
// Portrait width and height in 0.1 mm; false for an unknown code.
bool SizeOf(int code, int& width, int& height);
QString NameOf(int code);
// The code of a Qt page size; 256 when it has no Windows number.
int CodeOf(const QPageSize& size);
}  // namespace PaperTable
