// Locate and filter on balance table rows; see YebFind.h.
#include "books/YebFind.h"

namespace YebFind {

// Compares trimmed account codes for equality, so neither a prefix nor a name matches; the flags
// Filter returns have the form FindRow takes as `hidden`.
int FindRow(const std::vector<YebRow>& rows, const std::vector<bool>& hidden, const QString& code) {
  const QString c = code.trimmed();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i < hidden.size() && hidden[i]) continue;
    if (rows[i].Code().trimmed() == c) return static_cast<int>(i);
  }
  return -1;
}

std::vector<bool> Filter(const std::vector<YebRow>& rows, const QString& code) {
  const QString c = code.trimmed();
  std::vector<bool> hidden(rows.size());
  // A blank code keeps just the rows whose own code is blank.
  for (size_t i = 0; i < rows.size(); ++i) hidden[i] = rows[i].Code().trimmed() != c;
  return hidden;
}

}  // namespace YebFind
