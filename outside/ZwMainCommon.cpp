// The process's objects of module ZwMain and its services that need neither
// a window nor the books: SQL rewriting, work-table suffixes, login texts.
#include "outside/ZwMainCommon.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSysInfo>
#include <atomic>

#include "outside/LoginErrors.h"

namespace ZwMain {

std::unique_ptr<LedgerEnv> gLedgerEnv;
std::unique_ptr<LoginSession> gLoginSession;

ProgramState& SharedState() {
  if (gLedgerEnv) return gLedgerEnv->State();
  static ProgramState scratch;
  scratch = ProgramState();
  return scratch;
}

namespace {

// Characters that make an "iif" part of a longer word or of a quoted text.
bool JoinsWord(QChar c) {
  const ushort u = c.unicode();
  if (u > 127) return true;
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '"' || u == '\'';
}

// Rewrites the argument list that follows one "iif": tail starts at (or just
// before) its opening parenthesis and has had its own iifs rewritten.
QString RewriteArguments(const QString& tail) {
  QString out;
  out.reserve(tail.size() + 24);
  int depth = 0;
  int commas = 0;
  bool inQuote = false;
  bool opened = false;
  for (qsizetype i = 0; i < tail.size(); ++i) {
    const QChar c = tail.at(i);
    if (inQuote) {
      out += c;
      if (c == QLatin1Char('\'')) inQuote = false;
      continue;
    }
    if (c == QLatin1Char('\'') && opened) {
      inQuote = true;
      out += c;
    } else if (c == QLatin1Char('(')) {
      if (!opened) {
        opened = true;
        depth = 1;
      } else {
        ++depth;
        out += c;
      }
    } else if (c == QLatin1Char(')') && opened) {
      if (depth == 1) {
        out += QLatin1String(" END)");
        out += tail.mid(i + 1);
        return out;
      }
      --depth;
      out += c;
    } else if (c == QLatin1Char(',') && opened && depth == 1) {
      out += commas++ == 0 ? QLatin1String(" THEN ") : QLatin1String(" ELSE ");
    } else {
      out += c;
    }
  }
  return out;  // unclosed: left without its END, as the text was incomplete
}

}  // namespace

QString IifToCaseWhen(const QString& text) {
  const qsizetype p = text.indexOf(QLatin1String("iif"), 0, Qt::CaseInsensitive);
  if (p < 0) return text;
  const QString head = text.left(p);
  const QString rest = text.mid(p + 3);
  const QString tail = IifToCaseWhen(rest);
  const bool before = p > 0 && JoinsWord(text.at(p - 1));
  const bool after = !rest.isEmpty() && JoinsWord(rest.at(0));
  if (before || after) return head + QLatin1String("iif") + tail;
  return head + QLatin1String("(CASE WHEN ") + RewriteArguments(tail);
}

QString RndText() {
  static std::atomic<quint64> counter{0};
  static const QString station = [] {
    QString host = QSysInfo::machineHostName();
    host.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    if (host.isEmpty()) host = QStringLiteral("station");
    return host.left(24) + QLatin1Char('_') + QString::number(QCoreApplication::applicationPid());
  }();
  return station + QLatin1Char('_') + QString::number(++counter);
}

QString LoginErrorText(int number) { return LoginErrors::Text(number); }

void BeginLongWork() {}
void EndLongWork() {}

}  // namespace ZwMain
