// File modes of the data folder; see PrivateFiles.h.
#include "outside/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "outside/Log.h"

namespace PrivateFiles {
namespace {

// Takes from `path` the bits `mode` does not grant; true when it was
// narrowed. Only bits are taken, never given: a file kept without its
// owner's write bit (a closed year kept read-only) stays so.
bool narrow(const QString& path, mode_t mode) {
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  // chmod follows links, so a link is left alone here; otherwise the mode of a target outside the
  // folder would be changed. A missing file also ends here, which lets PrepareDbFile try every
  // suffix.
  if (::lstat(native.constData(), &st) != 0 || S_ISLNK(st.st_mode)) return false;
  if ((st.st_mode & 0777 & ~mode) == 0) return false;
  // With mode 0600, a file at 0644 has 0044 too much and becomes 0600, and one at 0444 becomes
  // 0400. One at 0400 has nothing to lose and was already left at the test above.
  const mode_t narrowed = st.st_mode & 0777 & mode;
  if (::chmod(native.constData(), narrowed) != 0) {
    qCWarning(glOutside).noquote() << "cannot narrow the mode of" << path << "to" << QString::number(mode, 8)
                                   << ":" << qt_error_string(errno);
    return false;
  }
  qCInfo(glOutside).noquote() << "narrowed" << path << "from" << QString::number(st.st_mode & 0777, 8) << "to"
                              << QString::number(narrowed, 8);
  return true;
}

// Databases of every kind the program keeps (with their journals) and logs.
bool isDataFile(const QString& name) {
  // Matches "x.sqlite", "x.rad-wal" and "gl.log.3", but not "x.sqlite.bak" or "old-gl.log": the
  // ending is anchored for both kinds, the start only for the log. Case counts.
  static const QRegularExpression data(
      QStringLiteral("(\\.(sqlite|rad)(-wal|-shm|-journal)?|^gl\\.log(\\.[0-9]+)?)$"));
  return data.match(name).hasMatch();
}

}  // namespace

bool EnsureFolder(const QString& dir) {
  // Must be asked before mkpath, after which the folder exists in either case.
  const bool existed = QFileInfo::exists(dir);
  if (!QDir().mkpath(dir)) {
    qCWarning(glOutside).noquote() << "cannot create the folder" << dir;
    return false;
  }
  // An existing folder only loses bits, so one at 0500 stays unwritable. A new one is set to
  // exactly 0700, whatever the umask left.
  if (existed) narrow(dir, 0700);
  else ::chmod(QFile::encodeName(dir).constData(), 0700);
  return true;
}

void PrepareDbFile(const QString& path) {
  if (path.isEmpty() || path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1String("file:"))) return;
  const QByteArray native = QFile::encodeName(path);
  // O_EXCL makes the existence test and the creation one step, and the file has mode 0600 from its
  // first moment. If anything has the name already, even a link, open fails and the narrowing
  // below takes over.
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return;
  }
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) narrow(path + QLatin1String(suffix), 0600);
}

bool OwnerMayWrite(const QString& path) {
  if (path.isEmpty() || path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1String("file:"))) return true;
  struct stat st {};
  // stat follows a link, unlike the lstat in narrow, so the answer concerns the file that would
  // really be opened.
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return true;
  return (st.st_mode & S_IWUSR) != 0;
}

int NarrowDataFiles(const QString& dir) {
  // The iterator yields only what lies below `dir`, so the folder itself is narrowed and counted
  // here.
  int narrowed = narrow(dir, 0700) ? 1 : 0;
  QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const bool folder = it.fileInfo().isDir();
    // A folder needs its search bit, hence 0700 against 0600. With `dir` at 0755 holding a.sqlite
    // and notes.txt, both at 0644, the answer is 2: the text file is not touched.
    if ((folder || isDataFile(it.fileName())) && narrow(path, folder ? 0700 : 0600)) ++narrowed;
  }
  return narrowed;
}

bool RemoveDbFiles(const QString& path) {
  bool gone = true;
  // A failure does not end the loop, so the remaining files are still tried; a file that was never
  // there counts as gone.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const QString file = path + QLatin1String(suffix);
    if (QFile::exists(file) && !QFile::remove(file)) {
      qCWarning(glOutside).noquote() << "cannot remove" << file;
      gone = false;
    }
  }
  return gone;
}

}  // namespace PrivateFiles
