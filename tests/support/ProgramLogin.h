// The program's own ledger environment and login session (ZwMain's globals)
// of a test account set's supervisor on a day of the set's year, as the
// windows opened from the menus and from drills take them; and their end.
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>
#include <memory>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/LoginSession.h"
#include "outside/ZwMainCommon.h"
#include "support/TestAccountSet.h"

namespace programlogin {

// Logs the supervisor (or `who`) in on `month`/`day` of the set's year, to
// the subsystem of a program (the general ledger's unless said); a refused
// login fails the test (the caller checks HasFatalFailure()).
inline void LogIn(TestAccountSet& set, int month, int day, const TestAccountSet::Operator* who = nullptr,
                  const QString& subSysId = QStringLiteral("GL")) {
  const QDate date(set.year(), month, day);
  const QString user = who ? who->id : set.supervisor().id;
  ZwMain::gLedgerEnv = std::make_unique<LedgerEnv>();
  ZwMain::gLedgerEnv->Init(&set.sys(), set.accConnText(), set.accId(), set.year(), user, date);
  ZwMain::gLoginSession = std::make_unique<LoginSession>();
  int result = 0;
  ZwMain::gLoginSession->Login(subSysId, user, set.portalToken(user), set.accId(), QString::number(set.year()),
                               date.toString(Qt::ISODate), "", result);
  ASSERT_EQ(result, -1) << ZwMain::gLoginSession->ErrDescription().toStdString();
}

// The function ids the login holds in the task registry, in order.
inline QStringList HeldTasks(TestAccountSet& set) {
  QStringList ids;
  auto rs = set.sys().OpenRecordset(
      QStringLiteral("SELECT cTask_Id FROM ua_task WHERE cSession = ? ORDER BY cTask_Id"), dbOpenSnapshot,
      {ZwMain::gLoginSession->SessionId()});
  for (; !rs->Eof(); rs->MoveNext()) ids << rs->Fields(0).toString();
  return ids;
}

inline void LogOut() {
  ZwMain::gLoginSession.reset();
  ZwMain::gLedgerEnv.reset();
}

}  // namespace programlogin
