// Command-line arguments of gladmin: positional words and "--name value"
// options (or "--flag" alone), in any order after the sub-command.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class AdminArgs {
 public:
  // `flags` are the option names that take no value.
  AdminArgs(const QStringList& args, const QStringList& flags);

  const QString& Error() const { return error_; }
  const QStringList& Positional() const { return positional_; }
  QString Arg(int i) const { return positional_.value(i); }
  bool Has(const QString& name) const { return options_.contains(name); }
  QString Option(const QString& name, const QString& fallback = {}) const {
    return options_.value(name, fallback);
  }
  // The value as an integer; `ok` false when present but not a number.
  int IntOption(const QString& name, int fallback, bool* ok) const;

 private:
  QStringList positional_;
  QHash<QString, QString> options_;
  QString error_;
};
