// What the two category ledger windows share: one account of project
// accounting of a class over a month range, rows of one key (the categories,
// or the projects of a category with the class's list fields behind 列示)
// in the project general ledgers' grid with the total last, the year's
// columns behind 累计, another account of the window's list reloading with
// the same conditions. Each window adds its layout kind, its read and its
// commands.
#pragma once

#include <vector>

#include "books/YebAux.h"
#include "project/XmFlZz.h"
#include "project/ui/frmXmZZCommon.h"

class QComboBox;

class frmXmFLZZList : public frmXmZZCommon {
  Q_OBJECT

 public:
  const mdlXmZ::XmFlZzCond& Cond() const { return cond_; }

 protected:
  frmXmFLZZList(LedgerEnv& env, const QString& caption, const QString& widthsId, const QString& printKey,
                XmZz::Layout layout, XmZz::Kind kind, QWidget* parent);

  // Lays the window out: the tools (`tools` as AddTools takes them), the
  // account box with `extra` beside it, the right-click menu's keywords.
  void BuildList(const QStringList& tools, QWidget* extra, const QStringList& menuKeywords);
  // Takes the conditions and reads again through `Read`.
  void Take(const mdlXmZ::XmFlZzCond& c);
  // Another account of the list: reloads with the conditions shown.
  void AccountChosen(int) override { cond_.account = SelKmCode; }
  void Reload() override;
  virtual std::vector<basGrwl::AuxBalanceRow> Read() = 0;

  QString PrintAccount() const override { return SelKmCode; }

  mdlXmZ::XmFlZzCond cond_;
};
