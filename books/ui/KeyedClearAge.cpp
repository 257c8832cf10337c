// The aging analyses' frame; see KeyedClearAge.h.
#include "books/ui/KeyedClearAge.h"

#include "outside/DbConnection.h"
#include "outside/Log.h"
#include "outside/ui/ReVivo.h"

namespace books {

// Types the export columns, the first two as text and the others as numbers, and runs one guarded
// fill in which the complete flag carries a failed read or a refused row through to EndFill.
QList<int> KeyedClearAge::ExportTypes() const {
  QList<int> out;
  for (int c = 0; c < grid_->Cols(); ++c) out << (c < 2 ? 10 : 7);
  return out;
}

void KeyedClearAge::FillAnalysis(const std::function<std::size_t()>& analyse,
                                 const std::function<QStringList(std::size_t)>& cells,
                                 const std::function<void(const DbError&)>& failed,
                                 const std::function<void(bool)>& busy) {
  if (!BeginFill(2)) return;
  if (busy) busy(true);
  std::size_t rows = 0;
  bool complete = true;
  try {
    rows = analyse();
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    complete = false;
    failed(e);
  }
  // After a failed read complete is already false, so no row is appended; an AppendRow that
  // answers false ends the loop early.
  for (std::size_t i = 0; complete && i < rows; ++i) complete = AppendRow(cells(i), static_cast<int>(i));
  EndFill(complete);
  if (busy) busy(false);
}

}  // namespace books
