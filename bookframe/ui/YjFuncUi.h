// Module YjFunc on a window: the account range check of two edit boxes,
// with its message and the focus on the bad box.
#pragma once

class LedgerEnv;
class QLineEdit;

namespace YjFunc {

// -1 when the range is valid (the boxes then show the account codes), 0
// when not (message "科目输入非法！" or "起始科目不能大于终止科目！").
int YjKmCheck(LedgerEnv& env, QLineEdit* startBox, QLineEdit* endBox);

}  // namespace YjFunc
