// Owner-only password files of the portal hand-over; see PortalSecret.h.
#include "outside/PortalSecret.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace PortalSecret {

std::optional<QString> ReadPasswordFile(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  // lstat: a link could point at somebody else's file.
  if (path.isEmpty() || ::lstat(native.constData(), &st) != 0) return std::nullopt;
  if (!S_ISREG(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    return std::nullopt;
  }
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray line = f.readLine(4096);
  while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  return QString::fromUtf8(line);
}

}  // namespace PortalSecret
