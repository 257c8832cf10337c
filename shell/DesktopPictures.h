// Where the desktop finds its pictures: the folder RES beside the
// program's ZW folder, and the centre picture by industry type.
#pragma once

#include <QString>

namespace DesktopPictures {

// The base folder of a program folder: cut after the
// separator where its first "/ZW" (or "\ZW", any case) begins, so that it ends with
// that separator; empty when there is none (pictures relative to the
// current folder). The picture folder is base + "RES/".
QString BaseFolder(const QString& programDir);
QString ResFolder(const QString& programDir);
// "DeskCenter_LuShi.bmp" for 30, "DeskCenter_SheBao.bmp" for 26..29,
// "DeskCenter.bmp" otherwise.
QString CenterPicture(int industryType);

}  // namespace DesktopPictures
