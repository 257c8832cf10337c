// Saved conditions as data: each field of a condition type is one item of
// the saved rows (its number, its comparison, the member it comes from and
// goes back to), so that writing and reading any condition type is one walk
// of its field table.
#pragma once

#include <QLatin1Char>
#include <QList>
#include <QString>
#include <cstddef>
#include <variant>

#include "outside/LedgerRecords.h"

template <class T>
struct CondField {
  int number;
  const char* op;  // null when the item needs none (saved as a null text)
  // A text as it is, or a flag saved as "1" or "0".
  std::variant<QString T::*, bool T::*> member;
  // A code saved as the prefix pattern "code%", read back without its "%".
  bool prefix = false;
};

// The saved items of `value`, in the table's order.
template <class T, std::size_t N>
QList<CondItem> CondItems(const CondField<T> (&fields)[N], const T& value) {
  QList<CondItem> out;
  out.reserve(static_cast<qsizetype>(N));
  for (const CondField<T>& f : fields) {
    QString text;
    if (const auto* flag = std::get_if<bool T::*>(&f.member))
      text = value.*(*flag) ? QStringLiteral("1") : QStringLiteral("0");
    else if (f.prefix)
      text = value.*std::get<QString T::*>(f.member) + QLatin1Char('%');
    else
      text = value.*std::get<QString T::*>(f.member);  // a null text stays null
    out << MakeCondItem(f.number, f.op ? QString::fromUtf8(f.op) : QString(), text);
  }
  return out;
}

// Fills `value` from saved items (a later item of a number wins); answers
// the items whose number the table has not, in their order, for the parts
// a condition type keeps beyond its fields (filter rows, account lists).
template <class T, std::size_t N>
QList<CondItem> FromCondItems(const CondField<T> (&fields)[N], const QList<CondItem>& items, T& value) {
  QList<CondItem> rest;
  for (const CondItem& it : items) {
    const CondField<T>* field = nullptr;
    for (const CondField<T>& f : fields)
      if (f.number == it.ObjectNum) field = &f;
    if (!field) {
      rest << it;
    } else if (const auto* flag = std::get_if<bool T::*>(&field->member)) {
      value.*(*flag) = it.Value == QLatin1String("1");
    } else {
      const bool pattern = field->prefix && it.Value.endsWith(QLatin1Char('%'));
      value.*std::get<QString T::*>(field->member) = pattern ? it.Value.chopped(1) : it.Value;
    }
  }
  return rest;
}
