// Module ZwMain, the task gate of the running program: asks the process's
// login object and shows a refusal in a message box.
#pragma once

#include <QString>

namespace ZwMain {

// Mode -1 asks for the function id, 0 releases it. True when granted or
// released; false without a login object. A refusal shows its text (error
// icon, caption "提示信息").
bool CheckTask(const QString& id, int mode);

}  // namespace ZwMain
