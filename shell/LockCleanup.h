// Clearing of every work station's lock records of an account set (function
// locks, voucher-number locks, outside-voucher locks, account locks), for the supervisor
// after a station died holding its locks.
#pragma once

#include <QStringList>

class DbConnection;

namespace LockCleanup {

// Empties GL_mccontrol, GL_mvcontrol, GL_mvocontrol and gl_mkmcontrol in that order; a
// table that cannot be emptied does not stop the others. Answers one text
// per failure ("table: error"); empty when all were emptied.
QStringList ClearAllLocks(DbConnection& conn);

}  // namespace LockCleanup
