// The frame of the aging analyses of current accounts (个人往来账龄分析,
// 客户 / 供应商往来账龄) on the general-ledger frame: the rows drill nowhere,
// the code and name columns go out as text and the rest as numbers, and one
// fill reads the analysis and puts its rows into the grid. Each window
// gives its columns, its engine's read and its failure message.
#pragma once

#include <cstddef>
#include <functional>

#include "books/ui/KeyedGeneralFrame.h"

class DbError;

namespace books {

class KeyedClearAge : public KeyedGeneralFrame {
  Q_OBJECT

 public slots:
  void rDrillMXZ() override {}

 protected:
  using KeyedGeneralFrame::KeyedGeneralFrame;

  QList<int> ExportTypes() const override;
  // The fill of the analysis: `analyse` reads the rows and answers their
  // number (a database failure is logged, leaves no rows shown and goes to
  // `failed`), `cells(i)` gives the cells of row i; `busy(true)` runs before
  // the read and `busy(false)` after the fill. Nothing is done while a
  // fill runs.
  void FillAnalysis(const std::function<std::size_t()>& analyse,
                    const std::function<QStringList(std::size_t)>& cells,
                    const std::function<void(const DbError&)>& failed,
                    const std::function<void(bool)>& busy = {});
};

}  // namespace books
