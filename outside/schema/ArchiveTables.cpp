// Archives of an account set: account classes, departments, employees,
// customers and suppliers with their classes and districts, settlement
// styles, project classes with their structure.
#include "outside/AccSchema.h"

namespace AccSchemaParts {

std::vector<TableDef> ArchiveTables() {
  std::vector<TableDef> out;
  // Account classes of the chart in their order (code.cclass holds the name);
  // bDebit: accounts of the class normally keep a debit balance.
  out.push_back(
      TableDef(QStringLiteral("AccountClass"), QStringLiteral("iClass:i! cClassName! cClassEngl bDebit=1"))
          .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("iClass")}));
  out.push_back(TableDef(QStringLiteral("Department"),
                         QStringLiteral("cDepCode! cDepName! iDepGrade:i=1 bDepEnd=1 cDepPerson cDepPhone "
                                        "cDepMemo dDepBeginDate dDepEndDate"))
                    .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cDepCode")}));
  out.push_back(
      TableDef(QStringLiteral("Person"),
               QStringLiteral("cPersonCode! cPersonName! cDepCode cPersonProp cPersonPhone dPValidDate "
                              "dPInValidDate"))
          .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cPersonCode")})
          .Index(QStringLiteral("person_dept"), {QStringLiteral("cDepCode")}));
  out.push_back(
      TableDef(QStringLiteral("CustomerClass"), QStringLiteral("cCCCode! cCCName! iCCGrade:i=1 bCCEnd=1"))
          .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cCCCode")}));
  out.push_back(
      TableDef(QStringLiteral("VendorClass"), QStringLiteral("cVCCode! cVCName! iVCGrade:i=1 bVCEnd=1"))
          .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cVCCode")}));
  out.push_back(
      TableDef(QStringLiteral("DistrictClass"), QStringLiteral("cDCCode! cDCName! iDCGrade:i=1 bDCEnd=1"))
          .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cDCCode")}));
  out.push_back(
      TableDef(QStringLiteral("Customer"),
               QStringLiteral("cCusCode! cCusName! cCusAbbName cCCCode cDCCode cCusHeadCode cCusDepart "
                              "cCusPPerson cCusCreGrade iCusCreLine:m=0 iCusCreDate:i=0 cCusAddress "
                              "cCusPhone cCusBank cCusAccount dCusDevDate dEndDate"))
          .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cCusCode")}));
  out.push_back(
      TableDef(QStringLiteral("Vendor"),
               QStringLiteral("cVenCode! cVenName! cVenAbbName cVCCode cDCCode cVenHeadCode cVenDepart "
                              "cVenPPerson iVenCreGrade:t iVenCreLine:m=0 iVenCreDate:i=0 cVenAddress "
                              "cVenPhone cVenBank cVenAccount dVenDevDate dEndDate"))
          .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cVenCode")}));
  out.push_back(TableDef(QStringLiteral("SettleStyle"),
                         QStringLiteral("cSSCode! cSSName! iSSGrade:i=1 bSSEnd=1 bssflag=0"))
                    .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cSSCode")}));
  // Inventory, the item class "ch" of the project books.
  out.push_back(TableDef(QStringLiteral("InventoryClass"),
                         QStringLiteral("cInvCCode! cInvCName! iInvCGrade:i=1 bInvCEnd=1"))
                    .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cInvCCode")}));
  out.push_back(TableDef(QStringLiteral("Inventory"),
                         QStringLiteral("cInvCode! cInvName! cInvStd cInvCCode cComUnitName dSDate dEDate"))
                    .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cInvCode")}));
  // Names of the other systems whose vouchers and closings the ledger shows.
  out.push_back(TableDef(QStringLiteral("GL_msysname"), QStringLiteral("sysID:t! sysname:t!"))
                    .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("sysID")}));
  // Project classes: each has its item table fitemss<class> and category
  // table fitemss<class>class (created with the class); ccoderule is the
  // category coding scheme, e.g. "2-2".
  out.push_back(
      TableDef(QStringLiteral("fitem"),
               QStringLiteral("citem_class! citem_text! ctable cclasstable ccoderule bclose bcontrol"))
          .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("citem_class")}));
  // Columns of each class's item table as the project books list them.
  const QString structure = QStringLiteral(
      "citem_class! cfield_name! ctext itype:i=0 ilength:i=20 iscale:i=0 bsum=0 blist=1 imode:i=0 "
      "citem_sqr:i");
  out.push_back(TableDef(QStringLiteral("fitemstructure"), structure)
                    .Unique(QStringLiteral("PrimaryKey"),
                            {QStringLiteral("citem_class"), QStringLiteral("cfield_name")}));
  // The structure every new project class starts from.
  out.push_back(TableDef(QStringLiteral("fitemstrumode"), structure)
                    .Unique(QStringLiteral("PrimaryKey"),
                            {QStringLiteral("citem_class"), QStringLiteral("cfield_name")}));
  return out;
}

}  // namespace AccSchemaParts
