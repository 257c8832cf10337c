// Work-table names, the entry-box property and the look-ups; see mdlBmXm.h.
#include "bookframe/mdlBmXm.h"

#include <QMutex>
#include <QObject>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <stdexcept>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"

namespace mdlBmXm {
namespace {

// Hands out random work-table numbers that stay unique while the program runs, and answers small
// questions from the account database. TempTableName and ReleaseTempTableName share one locked set
// of issued numbers, and a number stays reserved until its name is released. The look-ups log a
// database failure and return a fixed fallback instead of throwing.
constexpr int kMaxNumber = 100000;
const QString kPrefix = QStringLiteral("BMXM");

// The numbers handed out in this program: a name drawn in the same clock
// tick as another must still differ from it.
struct Issued {
  QMutex lock;
  QSet<int> numbers;
};
Issued& issued() {
  static Issued i;
  return i;
}

}  // namespace

QString TempTableName() {
  Issued& i = issued();
  QMutexLocker hold(&i.lock);
  // This check must precede the search below, which would never end with every number taken.
  if (i.numbers.size() >= kMaxNumber) throw std::runtime_error("no free work-table number left");
  // The draw gives 1 to 100000. A taken number moves to the next one and wraps at the top: 100000
  // % 100000 + 1 is 1.
  int n = static_cast<int>(QRandomGenerator::global()->bounded(kMaxNumber)) + 1;
  while (i.numbers.contains(n)) n = n % kMaxNumber + 1;
  i.numbers.insert(n);
  return kPrefix + QString::number(n);
}

void ReleaseTempTableName(const QString& name) {
  if (!name.startsWith(kPrefix)) return;
  Issued& i = issued();
  QMutexLocker hold(&i.lock);
  // A suffix that is not a number converts to 0, which is never issued, so nothing is removed.
  i.numbers.remove(name.mid(kPrefix.size()).toInt());
}

void SetProperty(QObject* object, const QVariant& value) {
  if (object) object->setProperty("Property", value);
}

bool IsXmFlEnd(LedgerEnv& env, const QString& itemClass, const QString& category) {
  try {
    // A table name cannot be bound as a parameter, so the class is checked before it is joined
    // into the SQL; a rejected class ends in the catch below.
    const QString table =
        QStringLiteral("fitemss") + DbConnection::CheckIdentifier(itemClass) + QStringLiteral("class");
    const QVariant end = env.Conn().Scalar(
        QStringLiteral("SELECT bItemCend FROM ") + table + QStringLiteral(" WHERE cItemCcode = ?"),
        {category});
    return !end.isNull() && end.toInt() != 0;
  } catch (const std::exception& e) {
    Log::Failure(glBookframe, e);
    return false;
  }
}

int GetMaxDeptGrade(LedgerEnv& env) {
  try {
    // MAX over no rows is NULL, which converts to 0.
    return env.Conn().Scalar(QStringLiteral("SELECT MAX(iDepGrade) FROM Department")).toInt();
  } catch (const std::exception& e) {
    Log::Failure(glBookframe, e);
    return 0;
  }
}

bool NoVouchLines(LedgerEnv& env) {
  try {
    return !env.Conn().Exists(QStringLiteral("SELECT 1 FROM GL_accvouch"));
  } catch (const std::exception& e) {
    Log::Failure(glBookframe, e);
    return true;
  }
}

}  // namespace mdlBmXm

namespace mdlBmXm {

bool HasMyOutput(LedgerEnv& env, const QString& funcId, const QString& format, int firstCol, int lastCol) {
  static const QStringList kFormats{QStringLiteral("金额式"), QStringLiteral("数量金额式"),
                                    QStringLiteral("外币金额式"), QStringLiteral("数量外币式")};
  // An unknown format gives -1 from indexOf, which is raised to 0.
  const int index = std::max<int>(0, kFormats.indexOf(format));
  try {
    // The column numbers are stored as text: compared as numbers here.
    auto rs = env.Conn().OpenRecordset(
        QStringLiteral("SELECT cFieldNum, ilength FROM GL_myoutput WHERE cauth = ? AND csqrmode = ?"),
        dbOpenForwardOnly, {funcId, QString::number(index)});
    for (; !rs->Eof(); rs->MoveNext()) {
      bool ok = false;
      const int col = rs->Text(QStringLiteral("cFieldNum")).trimmed().toInt(&ok);
      if (ok && col >= firstCol && col <= lastCol && rs->Fields(QStringLiteral("ilength")).toInt() != 0) return true;
    }
  } catch (const DbError& e) {
    Log::Failure(glBookframe, e);
  }
  return false;
}

}  // namespace mdlBmXm
