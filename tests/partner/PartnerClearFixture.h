// The clearing fixture with customer and supplier lines: 1122 应收账款
// (home currency), 112202 外币应收 (in 美元), 2202 应付账款; customers 001
// 宏远商贸 and 002 东方电子, suppliers 001 and 002.
#pragma once

#include "GrClearFixture.h"

// One line; amounts in fen, the foreign amount on the line's side.
struct DwLine {
  QString code = QStringLiteral("1122");
  int period = 1;
  int day = 10;
  qint64 debitFen = 0, creditFen = 0;
  QString cus = QStringLiteral("001");  // customer; ignored when `sup` is set (a 2202 line)
  QString sup;
  QString bill, dept, item;
  qint64 fgnFen = 0;
  QString digest = QStringLiteral("销售");
  int mark = 0;   // iflagperson, 0 = NULL
  int ibook = 1;  // 0 = not yet posted
  int iflag = 0;  // 0 = NULL, 1 void, 2 in error
  QString sign = QStringLiteral("转");
  QString person;  // cperson_id (an individual line's key)
};

class PartnerClearFixture : public GrClearFixture {
 protected:
  void SetUp() override;
  // Inserts the line; answers its i_id.
  qint64 Line(const DwLine& l);
};
