// What the print control reads of a separate two-level header control:
// column captions, and groups whose caption spans several columns.
#pragma once

#include <QFont>
#include <QString>

class IPrintHeader {
 public:
  virtual ~IPrintHeader() = default;
  virtual int ColCount() const = 0;
  virtual int GroupCount() const = 0;
  // First and last column of group g; -1 in either means it cannot be resolved.
  virtual void GroupRange(int g, int& first, int& last) const = 0;
  virtual QString ColText(int col) const = 0;
  virtual QString GroupText(int g) const = 0;
  virtual QFont Font() const = 0;
  // Height of the header on screen, in pixels at 96 dots per inch.
  virtual int HeightPixels() const = 0;
};
