// The program's own ledger environment and login session (ZwMain's globals)
// of a test account set's supervisor on a day of the set's year, as the
// windows opened from the menus and from drills take them; and their end.
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "outside/LedgerEnv.h"
#include "outside/LoginSession.h"
#include "outside/ZwMainCommon.h"
#include "support/TestAccountSet.h"

namespace programlogin {

// Logs the supervisor in on `month`/`day` of the set's year; a refused login
// fails the test (the caller checks HasFatalFailure()).
inline void LogIn(TestAccountSet& set, int month, int day) {
  const QDate date(set.year(), month, day);
  ZwMain::gLedgerEnv = std::make_unique<LedgerEnv>();
  ZwMain::gLedgerEnv->Init(&set.sys(), set.accConnText(), set.accId(), set.year(), set.supervisor().id, date);
  ZwMain::gLoginSession = std::make_unique<LoginSession>();
  int result = 0;
  ZwMain::gLoginSession->Login("GL", set.supervisor().id, set.portalToken(set.supervisor().id), set.accId(),
                               QString::number(set.year()), date.toString(Qt::ISODate), "", result);
  ASSERT_EQ(result, -1) << ZwMain::gLoginSession->ErrDescription().toStdString();
}

inline void LogOut() {
  ZwMain::gLoginSession.reset();
  ZwMain::gLedgerEnv.reset();
}

}  // namespace programlogin
