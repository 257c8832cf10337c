// Small conversions of values on their way into a statement.
#pragma once

#include <QString>
#include <QVariant>

// An empty text is stored as NULL, so that "no code" reads the same whoever
// wrote it.
inline QVariant DbNullIfEmpty(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
