// Splitting gladmin's arguments into words and options.
#include "AdminArgs.h"

AdminArgs::AdminArgs(const QStringList& args, const QStringList& flags) {
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (!a.startsWith(QStringLiteral("--"))) {
      positional_ << a;
      continue;
    }
    const QString name = a.mid(2);
    if (flags.contains(name)) {
      options_.insert(name, QStringLiteral("1"));
    } else if (i + 1 < args.size()) {
      // Advancing i consumes the value, so the loop does not read it again as a word of its own.
      options_.insert(name, args[++i]);
    } else {
      error_ = QStringLiteral("选项[") + a + QStringLiteral("]缺少值");
    }
  }
}

int AdminArgs::IntOption(const QString& name, int fallback, bool* ok) const {
  *ok = true;
  // An absent option is no error: ok stays true. Present but unreadable text such as "abc" gives 0
  // with ok false, so callers must test ok.
  if (!options_.contains(name)) return fallback;
  return options_.value(name).toInt(ok);
}
