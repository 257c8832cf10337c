// 项目统计表's fixture: the project general ledgers' year with the class
// made two-level (code rule 2-2), a sub-category 0101 住宅 holding 仓库 (002),
// and 安装工程 (160402) keeping departments beside projects, so that the
// project form reads 160401 and 2241 and the project x department form
// reads 160402 in department 03.
#pragma once

#include <QString>

#include "XmZzFixture.h"
#include "project/XmTjTable.h"

class XmTjFixture : public XmZzFixture {
 protected:
  void SetUp() override;

  project::XmTjCond Cond(QStringList accounts, int m1, int m2, bool bmXm = false) const;
  // The table's rows as "Rec|name|dept|HJJE|qty,fc,amt;..." lines, money
  // in yuan with two decimals.
  static QStringList Text(const project::XmTjTable& t, int filtMode = 0);
};
