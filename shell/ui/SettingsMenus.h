// The launchers of the settings windows in the main window's menus:
// 选项 (with the pre-printed format tool), 明细权限, 账簿清理, 账表管理.
#pragma once

#include <vector>

#include "shell/ui/MenuHandler.h"

class frmMain;

namespace SettingsMenus {
// The handlers of the settings windows' items.
std::vector<MenuHandler> Handlers(frmMain& main);
}  // namespace SettingsMenus
