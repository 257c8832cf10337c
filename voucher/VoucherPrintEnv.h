// What voucher printing and export read beyond the voucher engines'
// environment: the local work database, the print options of the account
// set, account names by style and the operators who make vouchers.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class DbConnection;
class LedgerEnv;
class VoucherEnv;

struct VoucherPrintOptions {
  QString accId;                    // account-set id
  QString unitName;                 // company name
  QString curName;                  // home currency name
  bool foreignCurrencyAcc = false;  // option AA/bFrgnCurrencyAcc
  bool proofFoldNote = false;       // poster, auditor, cashier and maker are printed
  bool proofFitPrt = false;         // vouchers go on pre-printed forms
  int quanDecDgt = 2;
  int priceDecDgt = 2;
  int moneyDecDgt = 2;
  int year = 0;            // fiscal year of the login date
  int loginPeriod = 1;     // period of the login date
  int mnyLines = 5;        // lines per voucher sheet, amount format (5..20)
  int quanLines = 5;       // lines per voucher sheet, quantity/foreign format
  QString pageFamilyText;  // option GL/sTDBM; empty when unreadable
  bool pageFamilyReadable = true;
};

struct VoucherPrintEnv {
  VoucherEnv* env = nullptr;       // account-set connection, chart, types and archives
  DbConnection* workDb = nullptr;  // local work database (a SQLite file)
  QString workDbPath;
  QString repDir;  // folder of the print templates, ending in "/"
  VoucherPrintOptions options;
  // Account name: style 3 own name, 4 full name, 5 short full name.
  std::function<QString(const QString& code, int style)> kmName;
  // Print summary account of an account; "" when it prints on its own.
  std::function<QString(const QString& code)> summaryCode;
  // Operators offered as makers (administrators left out), in stored order.
  std::function<QStringList()> makers;

  // Everything from the program's ledger environment; `env` answers the
  // voucher engines' part and must outlive the result.
  static VoucherPrintEnv From(LedgerEnv& ledger, VoucherEnv& env);
};
