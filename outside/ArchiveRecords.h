// The archive records an account set is filled with, as the admin tool, the
// CSV import, the demo and the test fixtures hand them to ArchiveWriter.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct AccountRecord {
  QString code;
  QString name;
  QString className;  // account class (code.cclass); empty: the parent's, or for a
                      // top account the class numbered by its first digit
  QString direction;  // "借" or "贷"; empty: the parent's, else the class's
  QString currency;   // foreign currency name (foreigncurrency.cexch_name)
  QString measure;    // quantity unit
  bool person = false;
  bool customer = false;
  bool supplier = false;
  bool department = false;
  bool project = false;
  QString projectClass;  // cass_item, required with `project`
  bool cash = false;
  bool bank = false;
  bool journal = false;   // keeps a journal (日记账)
  bool bankBook = false;  // keeps a bank book (银行账)
  QString controlledBy;   // cother: systems that control the account
};

struct VoucherTypeRecord {
  QString sign;  // csign, e.g. "收"
  QString text;  // ctext, e.g. "收款凭证"
  int seq = 0;   // isignseq; 0 = next free
  // Account limit: 0 none, 1 debit must hold, 2 credit must hold, 3 voucher
  // must not hold, 4 voucher must hold one of `accounts`.
  int limitType = 0;
  QStringList accounts;
};

struct DepartmentRecord {
  QString code;
  QString name;
  QString manager;
};

struct PersonRecord {
  QString code;
  QString name;
  QString department;
};

struct PartnerClassRecord {
  QString code;
  QString name;
};

// A customer or a supplier.
struct PartnerRecord {
  QString code;
  QString name;
  QString shortName;
  QString classCode;
  QString district;
  QString department;
  QString person;
};

struct ProjectClassRecord {
  QString code;  // two characters [A-Za-z0-9_], e.g. "01"
  QString name;
  QString categoryScheme = QStringLiteral("2");
};

struct ProjectCategoryRecord {
  QString projectClass;
  QString code;
  QString name;
};

struct ProjectRecord {
  QString projectClass;
  QString code;
  QString name;
  QString category;
  bool closed = false;
};

struct SettleStyleRecord {
  QString code;
  QString name;
  bool cheque = false;  // bssflag: a cheque style, under cheque control in voucher entry
};

struct CurrencyRecord {
  QString name;          // cexch_name, e.g. "美元"
  QString code;          // e.g. "USD"
  bool multiply = true;  // amount = foreign x rate
  int decimals = 2;
  // Fixed rate per period 1..12 (index 0 = period 1); 0 = none.
  QList<double> rates;
};
