// The partner books' fixture; see PartnerFixture.h.
#include "PartnerFixture.h"

#include "outside/DbConnection.h"

void PartnerFixture::SetUp() {
  KeyedFixture::SetUp();
  if (IsSkipped()) return;
  PartnerYear();
}

partner::PartnerQuery PartnerFixture::Query(int code, partner::Item first, partner::Item second) {
  partner::PartnerQuery q;
  q.code = code;
  q.first = first;
  q.second = second;
  q.m1 = 1;
  q.m2 = 3;
  return q;
}

// Customer 001 (宏远商贸, wholesale, north, credit line 5000.00) opens at
// 1000.00 debit in department 01, buys 500.00 in January and pays 800.00 in
// February; customer 002 (东方电子, retail, east) opens at 300.00 in
// department 02 and buys 200.00 in February, and 100.00 more in March on a
// voucher not yet posted. Supplier 001 (天津钢材, east) is owed 800.00 and
// paid 300.00 in March; supplier 002 (no class or district) is owed 200.00.
// Salesman 001 sells to customer 001, salesman 002 to customer 002.
void PartnerFixture::PartnerYear() {
  const QString y = QString::number(set_->year());
  auto day = [&y](const char* md) { return y + QLatin1Char('-') + QLatin1String(md); };
  for (const char* sql : {"UPDATE code SET bdept = 1 WHERE ccode = '1122'",
                          "INSERT INTO CustomerClass (cCCCode, cCCName) VALUES ('01', '批发客户')",
                          "INSERT INTO CustomerClass (cCCCode, cCCName) VALUES ('02', '零售客户')",
                          "INSERT INTO VendorClass (cVCCode, cVCName) VALUES ('01', '钢材供应商')",
                          "INSERT INTO DistrictClass (cDCCode, cDCName) VALUES ('01', '华北')",
                          "INSERT INTO DistrictClass (cDCCode, cDCName) VALUES ('02', '华东')",
                          "UPDATE Customer SET cCCCode = '01', cDCCode = '01', iCusCreLine = 50000000 "
                          "WHERE cCusCode = '001'",
                          "UPDATE Customer SET cCCCode = '02', cDCCode = '02' WHERE cCusCode = '002'",
                          "UPDATE Vendor SET cVCCode = '01', cDCCode = '02' WHERE cVenCode = '001'"})
    conn().Execute(QString::fromUtf8(sql));
  KeyOpening({.code = "1122", .dept = "01", .cus = "001"}, QStringLiteral("借"), 100000);
  KeyOpening({.code = "1122", .dept = "02", .cus = "002"}, QStringLiteral("借"), 30000);
  KeyOpening({.code = "2202", .sup = "001"}, QStringLiteral("贷"), 80000);
  KeyOpening({.code = "2202", .sup = "002"}, QStringLiteral("贷"), 20000);
  KeyedVoucher(1, QStringLiteral("转"), day("01-15"),
               {{.code = "1122", .debitFen = 50000, .dept = "01", .cus = "001", .digest = "销售"},
                {.code = "6001", .creditFen = 50000}});
  KeyedVoucher(2, QStringLiteral("收"), day("02-10"),
               {{.code = "1001", .debitFen = 80000},
                {.code = "1122", .creditFen = 80000, .dept = "01", .cus = "001", .digest = "收款"}});
  KeyedVoucher(2, QStringLiteral("转"), day("02-20"),
               {{.code = "1122", .debitFen = 20000, .dept = "02", .cus = "002", .digest = "销售"},
                {.code = "6001", .creditFen = 20000}});
  KeyedVoucher(3, QStringLiteral("付"), day("03-05"),
               {{.code = "2202", .debitFen = 30000, .sup = "001", .digest = "付货款"},
                {.code = "1001", .creditFen = 30000}});
  PostThrough(3, /*partnerAccounts=*/true);
  KeyedVoucher(3, QStringLiteral("转"), day("03-25"),
               {{.code = "1122", .debitFen = 10000, .dept = "02", .cus = "002", .digest = "赊销"},
                {.code = "6001", .creditFen = 10000}});
  conn().Execute(
      QStringLiteral("UPDATE GL_accvouch SET cname = '001' WHERE ccode = '1122' AND ccus_id = '001'"));
  conn().Execute(
      QStringLiteral("UPDATE GL_accvouch SET cname = '002' WHERE ccode = '1122' AND ccus_id = '002'"));
}
