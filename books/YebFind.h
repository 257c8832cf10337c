// Locate and filter on the rows of the balance table: the row of an account
// among the rows shown, and the rows left shown by a filter on one account.
// The find and filter dialogs resolve the typed text and apply the answer.
#pragma once

#include <QString>
#include <vector>

#include "books/Yeb.h"

namespace YebFind {

// Index of the first shown row whose code is `code` (trimmed), or -1.
// `hidden` holds one flag per row (missing flags count as shown).
int FindRow(const std::vector<YebRow>& rows, const std::vector<bool>& hidden, const QString& code);

// The rows a filter on `code` hides: every row whose code is not `code`,
// subtotal, total and text rows included.
std::vector<bool> Filter(const std::vector<YebRow>& rows, const QString& code);

}  // namespace YebFind
