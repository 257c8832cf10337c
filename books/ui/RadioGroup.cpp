// The radio-button group of the condition dialogs; see RadioGroup.h.
#include "books/ui/RadioGroup.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QRadioButton>

namespace books {

// Builds a titled box of radio buttons and hands each button back through the pointer its entry
// names, which must therefore be valid during the call.
QGroupBox* RadioGroup(QWidget* parent, const QString& caption, const QString& name,
                      const QList<RadioEntry>& entries, int checked, Qt::Orientation orientation) {
  auto* group = new QGroupBox(caption, parent);
  if (!name.isEmpty()) group->setObjectName(name);
  for (const RadioEntry& e : entries) {
    *e.button = new QRadioButton(e.text, group);
    (*e.button)->setObjectName(e.name);
  }
  // An index outside the entries, such as -1, leaves every button unchecked.
  if (checked >= 0 && checked < entries.size()) (*entries[checked].button)->setChecked(true);
  QBoxLayout* layout =
      orientation == Qt::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(group)) : new QHBoxLayout(group);
  // The buttons follow the order of the entries.
  for (const RadioEntry& e : entries) layout->addWidget(*e.button);
  return group;
}

}  // namespace books
