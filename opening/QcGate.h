// The entry of the opening balances through the task gate: the edit
// function when it can be had, else the browse function with a word why.
#pragma once

#include <QString>
#include <functional>

namespace TaskGate {
class Authority;
}

namespace Qc {

inline const QString kEditFunction = QStringLiteral("GL010301");
inline const QString kBrowseFunction = QStringLiteral("GL010302");

struct GateResult {
  bool open = false;  // the window opens
  bool edit = false;  // with the edit function (held), else the browse function (held)
  QString message;    // shown (caption "网络信息") before opening or instead of it
};

// Asks the gate; functionName gives the display name of an id. The
// function taken is held until the caller releases it.
GateResult EnterGate(TaskGate::Authority& gate, const std::function<QString(const QString&)>& functionName);

}  // namespace Qc
