// 在建工程项目开支情况表's fixture over the project general ledgers' year:
// the class made two-level (2-2) with the sub-category 0101 住宅 (仓库) and
// the category 02 设备 (a new project 003 设备安装), a GL_ViewItem of two
// column pairs (建筑工程 on 160401; 安装工程 on 160402 and 2241) and the four
// fixed rows, 库存现金 marked as the other account and 管理费用 as the
// expense account, and balances in the hundreds of thousands.
#pragma once

#include <QMap>
#include <QStringList>
#include <vector>

#include "XmZzFixture.h"
#include "project/XmZjViewItem.h"

class XmZjViewItemFixture : public XmZzFixture {
 protected:
  void SetUp() override;

  struct Col {
    const char *title, *sub, *kind;
    QStringList accounts;
  };
  // Replaces GL_ViewItem's rows.
  void Layout(const std::vector<Col>& cols);
  void Mark(const QString& code, int mark);
  // An account's own balance rows: the year's opening (fen, debit) and its
  // debits by month.
  void Sum(const QString& code, qint64 openingFen, const QMap<int, qint64>& debits);
  project::ViewItemCond Cond(int period, bool include = false) const;
};
