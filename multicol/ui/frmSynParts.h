// Pieces the comprehensive definition windows share.
#pragma once

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <functional>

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

}  // namespace basSynDL
