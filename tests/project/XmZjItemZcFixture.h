// 项目资产明细表's fixture: the shared test account set with 建筑工程 (160401)
// and 安装工程 (160402) under project class 01, opened for a second year, and
// the environment logged into that second year on 15 March. The earlier
// year holds 办公楼's building in November and its lift in December (and a
// void line of 仓库); the current year 办公楼 in January, 仓库's equipment
// in February (marked in error, not posted), 办公楼 in March and a line on
// 1 April.
#pragma once

#include <QDate>
#include <QVariant>
#include <memory>

#include "outside/LedgerEnv.h"
#include "project/XmZjItemZc.h"
#include "support/TestAccountSet.h"
#include "support/TestEngines.h"

class XmZjItemZcFixture : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  struct Line {
    int period, no;
    QDate date;
    const char *code, *item;
    int ibook;
    QVariant iflag;
  };
  struct Detail {
    const char *structure, *area;
    qint64 buildFen;
    const char* name;
    qint64 installFen, equipmentFen;
    bool installed;
  };
  // One voucher line with its asset detail.
  void Asset(DbConnection& conn, const Line& l, const Detail& d);
  project::ItemZcCond Cond(const QDate& date) const;

  std::unique_ptr<TestAccountSet> set_;
  std::unique_ptr<LedgerEnv> env_;
  int year_ = 0;

 private:
  int iid_ = 0;
};
