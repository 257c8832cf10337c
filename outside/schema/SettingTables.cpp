// Options, detail rights, summary and print settings, user-defined items and
// the construction-report tables of an account set.
#include "outside/AccSchema.h"

namespace AccSchemaParts {

std::vector<TableDef> SettingTables() {
  std::vector<TableDef> out;
  // cID is numbered per cSysID and stored as text.
  out.push_back(
      TableDef(QStringLiteral("AccInformation"),
               QStringLiteral("cSysID! cID! cName! cCaption cType cValue cDefault bVisible=1 bEnable=1"))
          .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cSysID"), QStringLiteral("cName")})
          .Unique(QStringLiteral("accinf_id"), {QStringLiteral("cSysID"), QStringLiteral("cID")}));
  // Detail rights: iType 1 account to query, 2 maker whose vouchers may be
  // audited, 3 account to use in vouchers.
  out.push_back(TableDef(QStringLiteral("GL_mcodeauth"), QStringLiteral("iType:i! cauth! UserName!"))
                    .Unique(QStringLiteral("PrimaryKey"),
                            {QStringLiteral("UserName"), QStringLiteral("iType"), QStringLiteral("cauth")}));
  out.push_back(
      TableDef(QStringLiteral("GL_DigestDisp"), QStringLiteral("cAccbook! cDigest! bDisplay=0"))
          .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cAccbook"), QStringLiteral("cDigest")}));
  out.push_back(
      TableDef(QStringLiteral("GL_mybooktype"),
               QStringLiteral("i_id+ itable_id:i ifield_id:i ctable_name itable_left:i itable_top:i "
                              "itable_line:i cfield_name ifieldwidth:i ctable_up ctable_down"))
          .Index(QStringLiteral("booktype_key"), {QStringLiteral("itable_id"), QStringLiteral("ifield_id")}));
  out.push_back(
      TableDef(QStringLiteral("PrintEx"),
               QStringLiteral("cSystemName cSubSysName ntablenum:i cTableName cTableCode cPaperSize "
                              "iSelfSize:i iOrient:i cResPathHead cResPathtail ititleres:i "
                              "iLeftMargin:i iRightMargin:i iTopMargin:i iBottomMargin:i iPageHeight:i"))
          .Index(QStringLiteral("printex_code"),
                 {QStringLiteral("cSystemName"), QStringLiteral("cTableCode")}));
  out.push_back(
      TableDef(QStringLiteral("GL_myoutput"), QStringLiteral("cauth! csqrmode cFieldNum! ilength:i"))
          .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cauth"), QStringLiteral("cFieldNum")}));
  // Values offered for the user-defined items (cID "1".."10").
  out.push_back(TableDef(QStringLiteral("UserDefine"), QStringLiteral("i_id+ cID! cValue!"))
                    .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cID"), QStringLiteral("cValue")}));
  // Captions and kinds of the user-defined items: cItem "cDefine1".."cDefine10",
  // cType 文本, 日期, 整型 or 数字; iLength the width in bytes of a text item.
  out.push_back(TableDef(QStringLiteral("UserDef"), QStringLiteral("cID! cItem cItemName cType iLength:i"))
                    .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cID")}));
  out.push_back(
      TableDef(QStringLiteral("GL_ViewItem"),
               QStringLiteral("iID! cTitleName! cQcQmName! cTJFS! cCode1 cCode2 cCode3 cCode4 cCode5"))
          .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("iID")}));
  out.push_back(
      TableDef(QStringLiteral("GL_XmZcDetail"),
               QStringLiteral("iID! iPeriod! cSign! iNo_id! inid! dbill_date isignseq cCode! cPerson_id "
                              "cDept_id cCus_id cSup_id cItem_id cItem_class cStructure cArea "
                              "curBuildCost:m cName cType cUnit iNumber:n curInstall:m curEquipment:m "
                              "bIfInstall!=0"))
          .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("iID")})
          .Index(QStringLiteral("xmzc_line"), {QStringLiteral("iPeriod"), QStringLiteral("cSign"),
                                               QStringLiteral("iNo_id"), QStringLiteral("inid")}));
  // Custom tables of 账表管理: a title part and a data part, each a sheet of
  // cells kept as JSON text (rows of cell texts).
  out.push_back(TableDef(QStringLiteral("GL_CustomTable"),
                         QStringLiteral("iId+ iGroup:i=0 cSysID! cName! cTitle cUserId cTitleSheet cDataSheet "
                                        "dSaved:t"))
                    .Unique(QStringLiteral("custom_name"), {QStringLiteral("cSysID"), QStringLiteral("cName")}));
  // The one-time upgrades this account set has been through: for each named
  // set of upgrade steps, the level that last ran to its end. A start reads
  // it and writes nothing when the set is already up to date.
  out.push_back(TableDef(QStringLiteral("GL_UpgradeLevel"), QStringLiteral("cName! iLevel:i!"))
                    .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cName")}));
  return out;
}

}  // namespace AccSchemaParts
