// The build values of a running ledger program and the start-up services of
// module ZwMain (portal hand-over, date format).
#include "shell/ZwMain.h"

namespace ZwMain {

QString gRunMode;
QString gSubSysId;
QString gTitle;
bool gLoginFailed = false;
int gZBMsg = 0;
QDate gAccStartDate;
Rgb gLockedColor{205, 208, 215};
Rgb gGridBackColor{247, 237, 236};
QString gHelpFile;

// NewLedgerEnv copies these values when it makes an environment, so this has to run first: an
// environment made earlier keeps its old values. gAccStartDate and gHelpFile are not reset here.
void SetBuild(const QString& runMode, const QString& subSysId, const QString& title) {
  gRunMode = runMode;
  gSubSysId = subSysId;
  gTitle = title;
  gLoginFailed = false;
  gZBMsg = 0;
  gLockedColor = {205, 208, 215};
  gGridBackColor = {247, 237, 236};
}

std::unique_ptr<LedgerEnv> NewLedgerEnv() {
  auto env = std::make_unique<LedgerEnv>();
  env->State().runMode = gRunMode;
  env->State().subSysId = gSubSysId;
  env->State().title = gTitle;
  return env;
}

std::optional<std::array<QString, 6>> ParsePortalArgs(const QString& commandLine) {
  const QString line = commandLine.trimmed();
  const qsizetype marker = line.indexOf(QLatin1String("-L{"));
  if (marker < 0) return std::nullopt;
  // The marker is three characters long, so the first field begins right after its brace. Two tabs
  // in a row give an empty field, not a failure.
  qsizetype start = marker + 3;
  std::array<QString, 6> fields;
  for (int i = 0; i < 5; ++i) {
    const qsizetype tab = line.indexOf(QLatin1Char('\t'), start);
    if (tab < 0) return std::nullopt;
    fields[i] = line.mid(start, tab - start);
    start = tab + 1;
  }
  // The first closing brace after the fifth tab ends the last field: a sixth field "x}y" comes
  // back as "x", while a brace in an earlier field stays part of its text.
  const qsizetype close = line.indexOf(QLatin1Char('}'), start);
  if (close < 0) return std::nullopt;
  fields[5] = line.mid(start, close - start);
  return fields;
}

QString ProgramDateFormat() {
  const QString configured = qEnvironmentVariable("GL_DATE_FORMAT").trimmed();
  return configured.isEmpty() ? QStringLiteral("yyyy-MM-dd") : configured;
}

bool DateFormatHasDash(const QString& format) {
  // Judged on today's date as formatted, so a dash in quoted literal text of the format counts
  // too.
  return QDate::currentDate().toString(format).contains(QLatin1Char('-'));
}

}  // namespace ZwMain
