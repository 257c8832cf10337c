// Pieces the comprehensive definition windows share.
#pragma once

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <functional>
#include <optional>

#include "multicol/ZhDef.h"

class LedgerEnv;

namespace basSynDL {

// The 确定 and 取消 row at a dialog's foot: 确定 runs `ok`, 取消 rejects.
inline QHBoxLayout* OkCancelRow(QDialog* dialog, std::function<void()> ok) {
  auto* cmdOK = new QPushButton(QStringLiteral("确定"), dialog);
  auto* cmdCancel = new QPushButton(QStringLiteral("取消"), dialog);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  for (QPushButton* b : {cmdOK, cmdCancel}) b->setAutoDefault(false);
  QObject::connect(cmdOK, &QPushButton::clicked, dialog, [ok = std::move(ok)] { ok(); });
  QObject::connect(cmdCancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(cmdOK);
  row->addWidget(cmdCancel);
  return row;
}

// A reference that answers through the environment's shared parameter
// block: `run` sees Viewpara1 and Viewpara2, its chosen code
// (Viewreturn1) is the answer, nullopt when nothing was chosen; the block is
// left empty afterwards.
std::optional<QString> ViaRefPara(LedgerEnv& env, const QString& para1, const QString& para2,
                                  const std::function<void()>& run);
// The item of auxiliary kind `ass` the user picks, the list opening at
// `typed`: a project item of `itemClass`, or the department, person,
// customer or supplier archive. nullopt when cancelled, and for
// SynAss::None. Database failures throw DbError.
std::optional<QString> PickAssItem(LedgerEnv& env, SynAss ass, const QString& itemClass, const QString& typed,
                                   QWidget* owner);

}  // namespace basSynDL
