// Paper codes of the control (the Windows paper numbers 1 to 68, 256 for a
// self-defined size) mapped onto Qt page sizes.
#pragma once

#include <QPageSize>
#include <QString>

namespace PaperTable {
// The Qt page size of a code; a self-defined code needs its size in 0.1 mm.
// Unknown codes give an invalid QPageSize.
QPageSize PageSizeOf(int code, int selfWidth = 0, int selfHeight = 0);
// Portrait width and height in 0.1 mm; false for an unknown code. A
// transverse paper (55 A4_TRANSVERSE ...) is its sheet turned a quarter:
// its portrait width is the sheet's long side.
bool SizeOf(int code, int& width, int& height);
// Whether the code names a sheet fed sideways (54, 55, 56, 61, 62, 67, 68):
// printed on that sheet with the orientation turned.
bool IsTransverse(int code);
QString NameOf(int code);
// The code of a Qt page size; 256 when it has no Windows number.
int CodeOf(const QPageSize& size);
}  // namespace PaperTable
