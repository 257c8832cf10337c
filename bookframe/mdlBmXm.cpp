// Work-table names, the entry-box property and the look-ups; see mdlBmXm.h.
#include "bookframe/mdlBmXm.h"

#include <QMutex>
#include <QObject>
#include <QRandomGenerator>
#include <QSet>
#include <stdexcept>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"

namespace mdlBmXm {
namespace {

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
  if (i.numbers.size() >= kMaxNumber) throw std::runtime_error("no free work-table number left");
  int n = static_cast<int>(QRandomGenerator::global()->bounded(kMaxNumber)) + 1;
  while (i.numbers.contains(n)) n = n % kMaxNumber + 1;
  i.numbers.insert(n);
  return kPrefix + QString::number(n);
}

void ReleaseTempTableName(const QString& name) {
  if (!name.startsWith(kPrefix)) return;
  Issued& i = issued();
  QMutexLocker hold(&i.lock);
  i.numbers.remove(name.mid(kPrefix.size()).toInt());
}

void SetProperty(QObject* object, const QVariant& value) {
  if (object) object->setProperty("Property", value);
}

bool IsXmFlEnd(LedgerEnv& env, const QString& itemClass, const QString& category) {
  try {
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
