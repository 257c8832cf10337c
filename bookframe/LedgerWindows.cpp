// The registry of windows that folders open for each other; see
// LedgerWindows.h.
#include "bookframe/LedgerWindows.h"

#include <QHash>
#include <exception>

#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"

namespace LedgerWindows {
namespace {

// Keeps a process-wide table from window names to openers and runs the opener that a caller asks
// for. Register and Unregister change the table; Open looks a name up, runs what it finds, and
// turns a missing opener or a caught exception into one message and the answer false. OpenVoucher
// takes the same path with its keys packed into a map, which VoucherKeysOf unpacks. The table is
// built on first use, so it is ready for whichever caller comes first.
QHash<QString, Opener>& Openers() {
  static QHash<QString, Opener> openers;
  return openers;
}

}  // namespace

void Register(const QString& name, Opener opener) {
  // An empty function is never stored, so a name that IsAvailable finds has an opener that can be
  // called.
  if (opener)
    Openers().insert(name, std::move(opener));
  else
    Openers().remove(name);
}

void Unregister(const QString& name) { Openers().remove(name); }

bool IsAvailable(const QString& name) { return Openers().contains(name); }

QStringList Available() {
  QStringList names = Openers().keys();
  names.sort();
  return names;
}

QString NotAvailableText(const QString& name) {
  return QStringLiteral("[") + name + QStringLiteral("]尚未提供,暂时不能使用");
}

bool Open(const QString& name, const QVariantMap& args, EngineReporter& reporter, QObject* owner) {
  // A copy: the opener may register or unregister windows while it runs.
  const Opener opener = Openers().value(name);
  if (!opener) {
    reporter.Info(kCaption, NotAvailableText(name));
    return false;
  }
  try {
    opener(args, owner);
    return true;
  } catch (const DbError& e) {
    reporter.Error(kCaption, e.Text());
  } catch (const std::exception& e) {
    reporter.Error(kCaption,
                   QStringLiteral("[") + name + QStringLiteral("]不能打开: ") + QString::fromUtf8(e.what()));
  }
  return false;
}

QVariantMap VoucherArgs(const VoucherKeys& keys) {
  return {{QStringLiteral("funcId"), keys.funcId},
          {QStringLiteral("ibook"), keys.ibook},
          {QStringLiteral("iperiod"), keys.iperiod},
          {QStringLiteral("csign"), keys.csign},
          {QStringLiteral("ino_id"), keys.inoId}};
}

VoucherKeys VoucherKeysOf(const QVariantMap& args) {
  VoucherKeys keys;
  // A missing funcId keeps the default of VoucherKeys; the other missing keys become 0 or an empty
  // text.
  keys.funcId = args.value(QStringLiteral("funcId"), keys.funcId).toString();
  keys.ibook = args.value(QStringLiteral("ibook")).toInt();
  keys.iperiod = args.value(QStringLiteral("iperiod")).toInt();
  keys.csign = args.value(QStringLiteral("csign")).toString();
  keys.inoId = args.value(QStringLiteral("ino_id")).toInt();
  return keys;
}

bool OpenVoucher(const VoucherKeys& keys, EngineReporter& reporter, QObject* owner) {
  return Open(kVoucher, VoucherArgs(keys), reporter, owner);
}

}  // namespace LedgerWindows
