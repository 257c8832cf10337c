// Saved conditions as data: each field of a condition type is one item of
// the saved rows (its number, its comparison, the member it comes from and
// goes back to), so that writing and reading any condition type is one walk
// of its field table.
#pragma once

#include <QLatin1Char>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <span>
#include <variant>

#include "outside/LedgerRecords.h"

// How a flag is saved: its texts for on and off. `unlessOff` reads every
// text but the off one as on (the windows that kept a box as "not 0").
struct CondFlag {
  const char* on;
  const char* off;
  bool unlessOff = false;
};
inline constexpr CondFlag kCondOneZero{"1", "0"};
inline constexpr CondFlag kCondOneZeroUnlessOff{"1", "0", true};
inline constexpr CondFlag kCondTrueFalse{"true", "false"};

// The comparison of an item: a fixed text, none (saved as a null text), or
// a member of the condition when it depends on the value ("=" or "like").
template <class T>
struct CondOp {
  constexpr CondOp(std::nullptr_t) {}
  constexpr CondOp(const char* t) : text(t) {}
  constexpr CondOp(QString T::*m) : member(m) {}
  const char* text = nullptr;
  QString T::*member = nullptr;
};

template <class T>
struct CondField {
  int number;
  CondOp<T> op;
  // A text as it is; a flag as its two texts; a number (a month's
  // position) as its digits; a list as one item an entry, numbered on from
  // `number` (or after the item before it, whichever is later) and read
  // back by its comparison.
  std::variant<QString T::*, bool T::*, int T::*, QStringList T::*> member;
  // Appended to a text when saved ("%" of a code saved as a prefix
  // pattern), taken off again when read.
  const char* suffix = nullptr;
  CondFlag flag = kCondOneZero;
};

namespace condfields_detail {
inline QString Text(const char* t) { return t ? QString::fromUtf8(t) : QString(); }

template <class T>
QString OpOf(const CondField<T>& f, const T& value) {
  return f.op.member ? value.*(f.op.member) : Text(f.op.text);
}
}  // namespace condfields_detail

// The saved items of `value`, in the table's order.
template <class T>
QList<CondItem> CondItems(std::span<const CondField<T>> fields, const T& value) {
  using condfields_detail::Text;
  QList<CondItem> out;
  out.reserve(static_cast<qsizetype>(fields.size()));
  int next = 1;
  for (const CondField<T>& f : fields) {
    const QString op = condfields_detail::OpOf(f, value);
    if (const auto* list = std::get_if<QStringList T::*>(&f.member)) {
      int n = qMax(f.number, next);
      for (const QString& e : value.*(*list)) out << MakeCondItem(n++, op, e);
      next = n;
      continue;
    }
    QString text;
    if (const auto* flag = std::get_if<bool T::*>(&f.member))
      text = Text(value.*(*flag) ? f.flag.on : f.flag.off);
    else if (const auto* number = std::get_if<int T::*>(&f.member))
      text = QString::number(value.*(*number));
    else if (f.suffix)
      text = value.*std::get<QString T::*>(f.member) + QString::fromUtf8(f.suffix);
    else
      text = value.*std::get<QString T::*>(f.member);  // a null text stays null
    out << MakeCondItem(f.number, op, text);
    next = f.number + 1;
  }
  return out;
}

// Fills `value` from saved items (a later item of a number wins); answers
// the items the table has no field for, in their order, for the parts a
// condition type keeps beyond its fields (filter rows).
template <class T>
QList<CondItem> FromCondItems(std::span<const CondField<T>> fields, const QList<CondItem>& items, T& value) {
  QList<CondItem> rest;
  for (const CondItem& it : items) {
    const CondField<T>* field = nullptr;
    for (const CondField<T>& f : fields) {
      if (std::holds_alternative<QStringList T::*>(f.member)) {
        if (!field && it.ObjectNum >= f.number && it.Operator == condfields_detail::Text(f.op.text))
          field = &f;
      } else if (f.number == it.ObjectNum) {
        field = &f;
      }
    }
    if (!field) {
      rest << it;
      continue;
    }
    if (field->op.member) value.*(field->op.member) = it.Operator;
    if (const auto* list = std::get_if<QStringList T::*>(&field->member)) {
      (value.*(*list)) << it.Value;
    } else if (const auto* flag = std::get_if<bool T::*>(&field->member)) {
      using condfields_detail::Text;
      value.*(*flag) =
          field->flag.unlessOff ? it.Value != Text(field->flag.off) : it.Value == Text(field->flag.on);
    } else if (const auto* number = std::get_if<int T::*>(&field->member)) {
      value.*(*number) = it.Value.toInt();
    } else {
      const QString suffix = condfields_detail::Text(field->suffix);
      const bool pattern = !suffix.isEmpty() && it.Value.endsWith(suffix);
      value.*std::get<QString T::*>(field->member) = pattern ? it.Value.chopped(suffix.size()) : it.Value;
    }
  }
  return rest;
}

template <class T, std::size_t N>
QList<CondItem> CondItems(const CondField<T> (&fields)[N], const T& value) {
  return CondItems(std::span<const CondField<T>>(fields), value);
}
template <class T, std::size_t N>
QList<CondItem> FromCondItems(const CondField<T> (&fields)[N], const QList<CondItem>& items, T& value) {
  return FromCondItems(std::span<const CondField<T>>(fields), items, value);
}
