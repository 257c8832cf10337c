// The launchers of the settings windows in the main window's menus:
// 选项 (with the pre-printed format tool), 明细权限, 账簿清理, 账表管理.
#pragma once

class frmMain;

namespace SettingsMenus {
// Enables and connects the items of the settings windows.
void Connect(frmMain& main);
}  // namespace SettingsMenus
