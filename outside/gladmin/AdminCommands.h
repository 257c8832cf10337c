// The sub-commands of gladmin. Each writes its report to `out` and answers
// the exit code; refusals are raised (SysDbError, ArchiveError, DbError) and
// reported by main.
#pragma once

#include <QTextStream>

class AdminArgs;

namespace AdminCommands {

int Init(const AdminArgs& args, QTextStream& out);
int AddUser(const AdminArgs& args, QTextStream& out);
int Passwd(const AdminArgs& args, QTextStream& out);
int Grant(const AdminArgs& args, QTextStream& out);
int NewAcc(const AdminArgs& args, QTextStream& out);
int NewYear(const AdminArgs& args, QTextStream& out);
int Import(const AdminArgs& args, QTextStream& out);
int Demo(const AdminArgs& args, QTextStream& out);
int Token(const AdminArgs& args, QTextStream& out);
int Kinds(const AdminArgs& args, QTextStream& out);

}  // namespace AdminCommands
