// Entry gate of the opening balances; see QcGate.h.
#include "opening/QcGate.h"

#include "outside/TaskGate.h"

namespace Qc {

// Asks the gate for the edit function, first with 1 and then with -1, and falls back to the browse
// function when either is refused. The result is open with edit, open without edit, or closed with
// a message. Each refused request is followed by ClearError, so no old error reaches a later step.
GateResult EnterGate(TaskGate::Authority& gate, const std::function<QString(const QString&)>& functionName) {
  GateResult r;
  const QString editName = functionName(kEditFunction), browseName = functionName(kBrowseFunction);
  if (gate.Request(kEditFunction, 1)) {
    if (gate.Request(kEditFunction, -1)) {
      r.open = r.edit = true;
      return r;
    }
    gate.ClearError();
    if (gate.Request(kBrowseFunction, -1)) {
      r.open = true;
      r.message = QStringLiteral("[") + editName + QStringLiteral("]功能暂时不能执行！您只能以[") + browseName +
                  QStringLiteral("]功能进入！");
      return r;
    }
    r.message = TaskGate::RefusalText(gate.ErrDescription(), editName);
    gate.ClearError();
    return r;
  }
  gate.ClearError();
  if (!gate.Request(kBrowseFunction, 1)) {
    r.message = QStringLiteral("您没有执行[") + browseName + QStringLiteral("]功能的权限！");
    gate.ClearError();
    return r;
  }
  if (!gate.Request(kBrowseFunction, -1)) {
    // The text is built from the gate's error description, so it must come before ClearError.
    r.message = TaskGate::RefusalText(gate.ErrDescription(), browseName);
    gate.ClearError();
    return r;
  }
  r.open = true;
  return r;
}

}  // namespace Qc
