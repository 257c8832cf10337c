// What the login object asks the operator when it logs in without portal
// fields. The window implements LoginPrompt; tests answer it directly.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include "outside/SysDb.h"

// What the prompt may offer.
struct LoginChoices {
  QString subSysId;
  QList<SysDb::AccountSet> accountSets;
  QHash<QString, QList<int>> years;  // account-set id -> years with a calendar, ascending
  QDate today;
  // The previous login of this object (empty at start-up), offered again.
  QString userId;
  QString accId;
  int year = 0;
  // The business date of that login, offered again instead of today's.
  QDate loginDate;
};

// The operator's answer. The password is held only until it is checked.
struct LoginAnswer {
  QString userId;
  QString password;
  QString accId;
  int year = 0;
  QDate loginDate;
};

class LoginPrompt {
 public:
  virtual ~LoginPrompt() = default;
  // False when the operator cancels.
  virtual bool Ask(const LoginChoices& choices, LoginAnswer& answer) = 0;
};
