// The account-set options as the program reads them: one property per
// option row of AccInformation (plus the account set's identity from the
// system database). The ledger environment holds one instance; setting a
// property changes what the whole program sees at once (storing the row is
// LedgerEnv::SetOption's job).
#pragma once

#include <QHash>
#include <QString>

class AccOptions {
 public:
  // Reads a stored flag: "True"/"true"/"1" (and "-1") are true.
  static bool ParseBool(const QString& stored);
  // The leading whole number of a stored text ("25行" -> 25); `fallback`
  // when the text does not start with a number.
  static int LeadingNumber(const QString& stored, int fallback = 0);

  // Fills the option properties from (key -> stored text) rows of the "GL"
  // and "AA" systems; a key that is missing keeps the default.
  void LoadRows(const QHash<QString, QString>& glRows, const QHash<QString, QString>& aaRows);
  // The property that a stored key feeds, set from the stored text (used
  // after LedgerEnv::SetOption so that the program sees the value at once).
  // Answers false for a key that has no property.
  bool ApplyOption(const QString& sysId, const QString& key, const QString& stored);

  // ---- account set ----
  // account-set id, e.g. "001"
  const QString& AccId() const { return accId_; }
  void SetAccId(const QString& v) { accId_ = v; }
  const QString& AccName() const { return accName_; }
  void SetAccName(const QString& v) { accName_ = v; }
  // company name
  const QString& UnitName() const { return unitName_; }
  void SetUnitName(const QString& v) { unitName_ = v; }
  const QString& UnitEnName() const { return unitEnName_; }
  void SetUnitEnName(const QString& v) { unitEnName_ = v; }
  const QString& IndustryName() const { return industryName_; }
  void SetIndustryName(const QString& v) { industryName_ = v; }
  // coding scheme, e.g. "4-2-2-2"
  const QString& CodeScheme() const { return codeScheme_; }
  void SetCodeScheme(const QString& v) { codeScheme_ = v; }
  // name of the account-set supervisor
  const QString& Supervisor() const { return supervisor_; }
  void SetSupervisor(const QString& v) { supervisor_ = v; }
  // home currency sign
  const QString& CurCode() const { return curCode_; }
  void SetCurCode(const QString& v) { curCode_ = v; }
  // home currency name
  const QString& CurName() const { return curName_; }
  void SetCurName(const QString& v) { curName_ = v; }

  // ---- flags ----
  // foreign currencies are kept (shown only, never stored)
  bool HasFgnCur() const { return hasFgnCur_; }
  void SetHasFgnCur(bool v) { hasFgnCur_ = v; }
  // key bMakShtSort
  bool MakShtSort() const { return makShtSort_; }
  void SetMakShtSort(bool v) { makShtSort_ = v; }
  // key bCurRed
  bool CurRed() const { return curRed_; }
  void SetCurRed(bool v) { curRed_ = v; }
  // key bOthCtlSubj
  bool OthCtlSubj() const { return othCtlSubj_; }
  void SetOthCtlSubj(bool v) { othCtlSubj_ = v; }
  // true = cashier vouchers come only from the cashier's payment bills, so
  // the ledger refuses cash and bank accounts; key bCashierFromBill
  bool CashierFromBill() const { return cashierFromBill_; }
  void SetCashierFromBill(bool v) { cashierFromBill_ = v; }
  // key bProofModify
  bool ProofModify() const { return proofModify_; }
  void SetProofModify(bool v) { proofModify_ = v; }
  // key bCheque
  bool Cheque() const { return cheque_; }
  void SetCheque(bool v) { cheque_ = v; }
  // key bVouchCode
  bool VouchCode() const { return vouchCode_; }
  void SetVouchCode(bool v) { vouchCode_ = v; }
  // key bMakShtCtl
  bool MakShtCtl() const { return makShtCtl_; }
  void SetMakShtCtl(bool v) { makShtCtl_ = v; }
  // true = fine budget control (stored "1"), false = coarse ("0"); key iPlanCtlStl
  bool PlanCtlStl() const { return planCtlStl_; }
  void SetPlanCtlStl(bool v) { planCtlStl_ = v; }
  // true = fixed exchange rate (AA); key iXchgRateStl
  bool XchgRateStl() const { return xchgRateStl_; }
  void SetXchgRateStl(bool v) { xchgRateStl_ = v; }
  // true = customer accounts kept in the ledger (AA); key iCtlStlCust
  bool CtlStlCust() const { return ctlStlCust_; }
  void SetCtlStlCust(bool v) { ctlStlCust_ = v; }
  // true = supplier accounts kept in the ledger (AA); key iCtlStlProvid
  bool CtlStlProvid() const { return ctlStlProvid_; }
  void SetCtlStlProvid(bool v) { ctlStlProvid_ = v; }
  // true = vouchers numbered by hand; key bProofSndSprt
  bool ManualProofNo() const { return manualProofNo_; }
  void SetManualProofNo(bool v) { manualProofNo_ = v; }
  // key bProofFoldNote
  bool ProofFoldNote() const { return proofFoldNote_; }
  void SetProofFoldNote(bool v) { proofFoldNote_ = v; }
  // key bProofVert
  bool ProofVert() const { return proofVert_; }
  void SetProofVert(bool v) { proofVert_ = v; }
  // key bProofSign
  bool ProofSign() const { return proofSign_; }
  void SetProofSign(bool v) { proofSign_ = v; }
  // key bQryCtlSubj
  bool QryCtlSubj() const { return qryCtlSubj_; }
  void SetQryCtlSubj(bool v) { qryCtlSubj_ = v; }
  // key bAlgnWithBlk
  bool AlgnWithBlk() const { return algnWithBlk_; }
  void SetAlgnWithBlk(bool v) { algnWithBlk_ = v; }
  // key bProofFitPrt
  bool ProofFitPrt() const { return proofFitPrt_; }
  void SetProofFitPrt(bool v) { proofFitPrt_ = v; }
  // true = book pages numbered by year; key iDatOutStl
  bool DatOutStl() const { return datOutStl_; }
  void SetDatOutStl(bool v) { datOutStl_ = v; }

  // ---- numbers ----
  // industry type code (19, 26..29, 30 have special captions)
  int IndustryType() const { return industryType_; }
  void SetIndustryType(int v) { industryType_ = v; }
  // print width of the summary, Chinese characters; key iBreifWdth
  int BreifWdth() const { return breifWdth_; }
  void SetBreifWdth(int v) { breifWdth_ = v; }
  // print widths in digits; key iFgnCurDgt
  int FgnCurDgt() const { return fgnCurDgt_; }
  void SetFgnCurDgt(int v) { fgnCurDgt_ = v; }
  // key iQuanDgt
  int QuanDgt() const { return quanDgt_; }
  void SetQuanDgt(int v) { quanDgt_ = v; }
  // key iMnyDgt
  int MnyDgt() const { return mnyDgt_; }
  void SetMnyDgt(int v) { mnyDgt_ = v; }
  // key iExchLength
  int ExchLength() const { return exchLength_; }
  void SetExchLength(int v) { exchLength_ = v; }
  // key iPriceLength
  int PriceLength() const { return priceLength_; }
  void SetPriceLength(int v) { priceLength_ = v; }
  // decimals of quantities; key iQuanDecDgt
  int QuanDecDgt() const { return quanDecDgt_; }
  void SetQuanDecDgt(int v) { quanDecDgt_ = v; }
  // decimals of unit prices; key iPriceDecDgt
  int PriceDecDgt() const { return priceDecDgt_; }
  void SetPriceDecDgt(int v) { priceDecDgt_ = v; }
  // list order: 1 by code, 2 by name (stored "0" / "1"); key iDepSrtStl
  int DepSrtStl() const { return depSrtStl_; }
  void SetDepSrtStl(int v) { depSrtStl_ = v; }
  // key iPerSrtStl
  int PerSrtStl() const { return perSrtStl_; }
  void SetPerSrtStl(int v) { perSrtStl_ = v; }
  // key iItmSrtStl
  int ItmSrtStl() const { return itmSrtStl_; }
  void SetItmSrtStl(int v) { itmSrtStl_ = v; }
  // book lines per page; key iMnyPrtLn
  int MnyPrtLn() const { return mnyPrtLn_; }
  void SetMnyPrtLn(int v) { mnyPrtLn_ = v; }
  // key iFgnCurPrnLn
  int FgnCurPrnLn() const { return fgnCurPrnLn_; }
  void SetFgnCurPrnLn(int v) { fgnCurPrnLn_ = v; }
  // key iQuanMnyPrnLn
  int QuanMnyPrnLn() const { return quanMnyPrnLn_; }
  void SetQuanMnyPrnLn(int v) { quanMnyPrnLn_ = v; }
  // key iQuanFgnCurPrnLn
  int QuanFgnCurPrnLn() const { return quanFgnCurPrnLn_; }
  void SetQuanFgnCurPrnLn(int v) { quanFgnCurPrnLn_ = v; }
  // key iMnyDryPrnLn
  int MnyDryPrnLn() const { return mnyDryPrnLn_; }
  void SetMnyDryPrnLn(int v) { mnyDryPrnLn_ = v; }
  // key iFgnCurDryPrnLn
  int FgnCurDryPrnLn() const { return fgnCurDryPrnLn_; }
  void SetFgnCurDryPrnLn(int v) { fgnCurDryPrnLn_ = v; }
  // key iQuanMnyDryPrnLn
  int QuanMnyDryPrnLn() const { return quanMnyDryPrnLn_; }
  void SetQuanMnyDryPrnLn(int v) { quanMnyDryPrnLn_ = v; }
  // key iQuanFgnDryPrnLn
  int QuanFgnDryPrnLn() const { return quanFgnDryPrnLn_; }
  void SetQuanFgnDryPrnLn(int v) { quanFgnDryPrnLn_ = v; }
  // key iMnyMulPrnLn
  int MnyMulPrnLn() const { return mnyMulPrnLn_; }
  void SetMnyMulPrnLn(int v) { mnyMulPrnLn_ = v; }
  // voucher lines per page; key iMnyPzPrnLn
  int MnyPzPrnLn() const { return mnyPzPrnLn_; }
  void SetMnyPzPrnLn(int v) { mnyPzPrnLn_ = v; }
  // key iQuanFgnPzPrnLn
  int QuanFgnPzPrnLn() const { return quanFgnPzPrnLn_; }
  void SetQuanFgnPzPrnLn(int v) { quanFgnPzPrnLn_ = v; }

 private:
  QString accId_;
  QString accName_;
  QString unitName_;
  QString unitEnName_;
  QString industryName_;
  QString codeScheme_;
  QString supervisor_;
  QString curCode_;
  QString curName_;
  bool hasFgnCur_ = false;
  bool makShtSort_ = false;
  bool curRed_ = false;
  bool othCtlSubj_ = false;
  bool cashierFromBill_ = false;
  bool proofModify_ = false;
  bool cheque_ = false;
  bool vouchCode_ = false;
  bool makShtCtl_ = false;
  bool planCtlStl_ = false;
  bool xchgRateStl_ = false;
  bool ctlStlCust_ = false;
  bool ctlStlProvid_ = false;
  bool manualProofNo_ = false;
  bool proofFoldNote_ = false;
  bool proofVert_ = false;
  bool proofSign_ = false;
  bool qryCtlSubj_ = false;
  bool algnWithBlk_ = false;
  bool proofFitPrt_ = false;
  bool datOutStl_ = false;
  int industryType_ = 0;
  int breifWdth_ = 12;
  int fgnCurDgt_ = 14;
  int quanDgt_ = 12;
  int mnyDgt_ = 16;
  int exchLength_ = 10;
  int priceLength_ = 12;
  int quanDecDgt_ = 2;
  int priceDecDgt_ = 2;
  int depSrtStl_ = 1;
  int perSrtStl_ = 1;
  int itmSrtStl_ = 1;
  int mnyPrtLn_ = 25;
  int fgnCurPrnLn_ = 25;
  int quanMnyPrnLn_ = 25;
  int quanFgnCurPrnLn_ = 25;
  int mnyDryPrnLn_ = 25;
  int fgnCurDryPrnLn_ = 25;
  int quanMnyDryPrnLn_ = 25;
  int quanFgnDryPrnLn_ = 25;
  int mnyMulPrnLn_ = 25;
  int mnyPzPrnLn_ = 5;
  int quanFgnPzPrnLn_ = 5;
};
