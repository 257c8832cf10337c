// Registry of the viewers of other modules, by component name.
#include "voucher/PzViewers.h"

#include <QHash>

namespace {
QHash<QString, PzViewers::Viewer>& Table() {
  static QHash<QString, PzViewers::Viewer> table;
  return table;
}
}  // namespace

void PzViewers::Register(const QString& component, Viewer viewer) {
  Table().insert(component, std::move(viewer));
}

void PzViewers::Unregister(const QString& component) { Table().remove(component); }

PzViewers::Viewer PzViewers::Find(const QString& component) { return Table().value(component); }
