// Page settings kept per report in the print-format database "Zodiruda.rad"
// (SQLite), table PrintSettings, keyed by SubID and ModuleID with a fall-back
// row ("Default", "AllModules"). Every operation opens, works and closes.
#pragma once

#include <QString>

#include "printctl/ControlSettings.h"

class PrintFormatStore {
 public:
  // The file in the print-format folder of the data folder.
  static QString DefaultPath();
  explicit PrintFormatStore(QString filePath = DefaultPath());

  // Results: 1 done, 0 failed; *message then holds the text to show the user
  // (the engine's description, or the spacing message).
  // Reads the row of the keys, else the fall-back row, into the margin set in
  // force (overlay or normal) and the other print settings. A spacing out of
  // range for print type 5 or 2 stops reading with 0.
  int LoadPrintSettings(const QString& subId, const QString& moduleId, int printType, bool overlay,
                        PrintSettings& s, QString* message) const;
  // Writes the print settings, adding the row of the keys when missing;
  // prevPageNo is capped to [0, pageCount].
  int SavePrintSettings(const QString& subId, const QString& moduleId, int printType, bool overlay,
                        const PrintSettings& s, int pageCount, QString* message) const;
  int LoadPageSettings(const QString& subId, const QString& moduleId, PageSettings& p,
                       QString* message) const;
  int SavePageSettings(const QString& subId, const QString& moduleId, const PageSettings& p,
                       QString* message) const;

  const QString& FilePath() const { return path_; }

 private:
  QString path_;
};
