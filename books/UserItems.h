// The ten user-defined items of voucher lines as a book's conditions: their
// captions and the check of the typed values by each item's data type.
#pragma once

#include <QString>
#include <array>

class LedgerEnv;

namespace books {

using UserItemValues = std::array<QString, 10>;

// The caption of item n (1..10), "自定义项n" when the account set names none.
QString UserItemCaption(LedgerEnv& env, int n);

struct UserItemCheck {
  int bad = -1;     // index 0..9 of the first value refused, -1 when all pass
  QString message;  // "日期型自由项日期值不合法" ...
  QString caption;  // the message box caption the item's type asks for
};

// Checks the values in order by their items' data types: a date must be a
// valid date, an integer or a number numeric; text and unknown types pass.
UserItemCheck CheckUserItems(LedgerEnv& env, const UserItemValues& values);

}  // namespace books
