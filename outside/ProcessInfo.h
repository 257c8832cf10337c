// Identity of a running process on this machine, so that task registrations
// left by a process that died can be recognised and cleared.
#pragma once

#include <QString>

namespace ProcessInfo {

QString HostName();
qint64 CurrentPid();
// A mark that changes when the pid is reused or the machine restarts (boot
// id and start time of the process); empty when no such process runs,
// a zombie (killed, not yet reaped) included.
QString StartMark(qint64 pid);
// Whether process `pid` runs and is the one that had `startMark`.
bool IsAlive(qint64 pid, const QString& startMark);

}  // namespace ProcessInfo
