// Chart of accounts, voucher types with their account limits, and currencies
// with their rates: the tables that say what a voucher line may carry.
#include "outside/AccSchema.h"

namespace AccSchemaParts {

std::vector<TableDef> ChartTables() {
  std::vector<TableDef> out;
  // bproperty: 1 debit balance, 0 credit balance. cclassany_engl: the
  // fixed side ("借", "贷" or empty) amounts are stored on. bcashitem: lines
  // need cash-flow items. cbook_type: 金额式,
  // 数量金额式, 外币金额式 or 数量外币式. cother: the systems that control the
  // account. itrans: transfer role. bDefine1..10: user-defined items kept on
  // the account's lines.
  out.push_back(
      TableDef(QStringLiteral("code"),
               QStringLiteral(
                   "i_id+ ccode! ccode_name! ccode_engl cclass cclass_engl igrade! bproperty=1 cbook_type "
                   "chelp cexch_name cmeasure bperson bcus bsup bdept bitem cass_item br be cother bend=1 "
                   "bexchange bcash bbank bused bd_c dbegin dEnd itrans:i iViewItem!=0 bGCJS!=0 "
                   "bDefine1 bDefine2 bDefine3 bDefine4 bDefine5 bDefine6 bDefine7 bDefine8 bDefine9 "
                   "bDefine10 cclassany cclassany_engl bcashitem"))
          .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("ccode")})
          .Index(QStringLiteral("code_grade"), {QStringLiteral("igrade")})
          // The end accounts a project class or the persons keep, found
          // without reading the rest of the chart, in code order.
          .Index(QStringLiteral("code_item"),
                 {QStringLiteral("cass_item"), QStringLiteral("bitem"), QStringLiteral("bend"), QStringLiteral("ccode")})
          .Index(QStringLiteral("code_person"),
                 {QStringLiteral("bperson"), QStringLiteral("bend"), QStringLiteral("ccode")})
          // The end accounts kept by department, in code order, as an index
          // of their entries alone: a key led by the flags loses to a walk of
          // the chart where the planner's statistics were taken when most of
          // a small chart was kept by department, and this one, as small as
          // the accounts it holds, does not.
          .Index(QStringLiteral("code_dept"), {QStringLiteral("ccode")}, QStringLiteral("bdept = 1 AND bend = 1")));
  // itype: account limit of the type: 0 none, 1 debit must hold, 2 credit
  // must hold, 3 voucher must not hold, 4 voucher must hold a listed account.
  out.push_back(TableDef(QStringLiteral("dsign"), QStringLiteral("isignseq! csign! ctext itype=0"))
                    .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("csign")})
                    .Unique(QStringLiteral("dsign_seq"), {QStringLiteral("isignseq")}));
  out.push_back(
      TableDef(QStringLiteral("dsigns"), QStringLiteral("csign! ccode!"))
          .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("csign"), QStringLiteral("ccode")}));
  // bcal: 1 the rate multiplies (amount = foreign x rate), 0 it divides.
  out.push_back(TableDef(QStringLiteral("foreigncurrency"),
                         QStringLiteral("i_id+ cexch_name! cexch_code bcal=1 iotherused:i=0 idec=2 "
                                        "nErrorRate:n=0 iRateDec:i=6"))
                    .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cexch_name")}));
  // One rate per currency and period: nflat the fixed (period) rate, nday
  // a day rate with its date cdate when floating rates are used.
  out.push_back(TableDef(QStringLiteral("exch"),
                         QStringLiteral("i_id+ cexch_name! iperiod! itype:i=1 cdate:d nflat:n nday:n"))
                    .UniqueNullsMatch(QStringLiteral("PrimaryKey"),
                                      {QStringLiteral("cexch_name"), QStringLiteral("iperiod"),
                                       QStringLiteral("itype"), QStringLiteral("cdate")}));
  return out;
}

}  // namespace AccSchemaParts
