// The kit's side of the reading benchmarks: every value of every row made
// into what a caller would use, summed into a checksum the raw loop matches.
#pragma once

#include <QDate>
#include <QElapsedTimer>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

// Milliseconds to read `sql` through a recordset opened with `option`;
// `buffered`, when given, receives the memory the recordset held its rows in.
inline double KitReadLoop(DbConnection& conn, const QString& sql, int option, qint64* checksum,
                          size_t* buffered = nullptr) {
  QElapsedTimer t;
  t.start();
  auto rs = conn.OpenRecordset(sql, option);
  if (buffered) *buffered = rs->BufferedBytes();
  const int cols = rs->FieldCount();
  qint64 sum = 0;
  for (; !rs->Eof(); rs->MoveNext()) {
    for (int c = 0; c < cols; ++c) {
      const QVariant v = rs->Fields(c);
      if (v.isNull()) continue;
      switch (v.typeId()) {
        case QMetaType::QString:
          sum += v.toString().size();
          break;
        case QMetaType::QDate:  // a server's DATE; SQLite keeps dates as text
          sum += v.toDate().toString(Qt::ISODate).size();
          break;
        case QMetaType::Double:
          sum += static_cast<qint64>(v.toDouble());
          break;
        default:
          sum += v.toLongLong();
          break;
      }
    }
  }
  *checksum = sum;
  return t.nsecsElapsed() / 1e6;
}
