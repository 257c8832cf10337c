// Module basXDll, references on the shared parameter block of the ledger
// environment: the caller puts its input into RefPara().Viewpara1 (and 2),
// runs the reference and reads IsReturn and the results from RefPara().
#pragma once

class LedgerEnv;
class LoginSession;
class QWidget;

namespace basXDll {

// Account reference: Viewpara1 the typed account; afterwards RefPara() is a
// new block with IsReturn, Viewreturn1 (account code) and Viewreturn2.
void SetViewPara(LedgerEnv& env, LoginSession* login = nullptr, QWidget* owner = nullptr);
// Exchange-rate reference: Viewpara1 a date, Viewpara2 a currency name;
// afterwards IsReturn, Viewreturn1 (the rate) and Viewreturn2 (currency).
void ExchRef(LedgerEnv& env, LoginSession* login = nullptr, QWidget* owner = nullptr);

}  // namespace basXDll
