// The demo account set "001": a small enterprise under the new accounting
// standards with a full chart, voucher types, archives and three operators,
// so that the programs can be tried at once.
#pragma once

#include <QList>
#include <QString>

class ArchiveWriter;
class DbConnection;

namespace DemoAccountSet {

struct Operator {
  QString id;
  QString name;
  QString role;      // 账套主管, 会计, 出纳
  QString password;  // as given, or generated
  bool generated = false;
};

struct Passwords {
  QString supervisor;  // empty: generate one
  QString accountant;
  QString cashier;
};

struct Result {
  QString accId;
  int year = 0;
  QString accDbPath;
  QList<Operator> operators;  // supervisor, accountant, cashier
};

inline const QString kAccId = QStringLiteral("001");

// Builds the demo for `year` (0: the current year) in the system database
// `sysConn`; accDbPath empty: the data folder's path. Refuses (SysDbError,
// ArchiveError) when the account set or one of its operators exists.
Result Create(DbConnection& sysConn, const Passwords& passwords, int year = 0, const QString& accDbPath = {});

// The demo's archives and chart, written through `w` (scheme 4-2-2-2).
void FillArchives(ArchiveWriter& w);

// A random password of 12 letters and digits.
QString GeneratePassword();

}  // namespace DemoAccountSet
