// Account range check of module YjFunc; see YjFuncKm.h.
#include "bookframe/YjFuncKm.h"

#include "outside/LedgerEnv.h"

namespace YjFunc {

KmRangeResult KmRangeCheck(LedgerEnv& env, QString& start, QString& end) {
  start = start.trimmed();
  end = end.trimmed();
  QString* boxes[2] = {&start, &end};
  for (int i = 0; i < 2; ++i) {
    if (boxes[i]->isEmpty()) continue;
    const QString code = env.FindKm(*boxes[i], 2, false);
    if (code.isEmpty()) return {false, i, QStringLiteral("科目输入非法！")};
    *boxes[i] = code;
  }
  if (!start.isEmpty() && !end.isEmpty() && start > end) {
    return {false, -1, QStringLiteral("起始科目不能大于终止科目！")};
  }
  return {};
}

}  // namespace YjFunc
