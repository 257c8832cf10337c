// Qt's own texts (standard buttons, print, page-setup and file dialogs) in
// Chinese, so a bookkeeper never meets "OK" or "Cancel" in this system.
#pragma once

class QCoreApplication;

namespace QtChinese {

// Installs Qt's zh_CN translations from the installed Qt translations folder
// on `app`; answers false when none could be loaded (the texts then stay in
// English, which is not worth stopping a program for). Call once, before the
// first window.
bool Install(QCoreApplication& app);

}  // namespace QtChinese
