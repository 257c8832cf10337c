// Test entry: one QApplication for the whole test program, so that window
// tests and engine tests share the same process set-up. Defaults that CTest
// would otherwise have to pass: windows offscreen, print jobs into PDF files,
// files for a reviewer in the build's artifacts/ folder, and Qt's own
// texts in Chinese as the programs show them.
//
// Each case runs in a place of its own, so that a program run whole (in any
// order, --gtest_shuffle) gives every case what a run of it alone gives:
// the data folder (GL_DATA_DIR: the print control's page and print
// settings, print formats, the work databases with saved conditions) and
// Qt's settings (the file dialogs' history) in a fresh folder removed after
// the case, and its screenshots and PDFs in a folder of the artifacts named
// after the case (artifacts/<suite>/<case>/...), so that two cases, or the
// same case on the two engines run at once by CTest, never write one file.
//
// A message box no step of a case answers fails the case and is closed
// (UnansweredBoxes), rather than holding the program for ever.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "outside/QtChinese.h"
#include "outside/ui/WindowBusy.h"
#include "support/TestPaths.h"

namespace {

std::optional<QByteArray> Saved(const char* name) {
  if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
  return qgetenv(name);
}

void Restore(const char* name, const std::optional<QByteArray>& value) {
  if (value)
    qputenv(name, *value);
  else
    qunsetenv(name);
}

// The case's folder under the artifacts: its full name with "/" and "."
// as folder breaks (Engines/GrYeWindowTest.Prints/Sqlite becomes
// Engines/GrYeWindowTest/Prints/Sqlite).
QString CaseFolder(const ::testing::TestInfo& info) {
  QString name = QString::fromUtf8(info.test_suite_name()) + QLatin1Char('/') + QString::fromUtf8(info.name());
  name.replace(QLatin1Char('.'), QLatin1Char('/'));
  static const QString unsafe = QStringLiteral(":*?\"<>|\\ ");
  for (QChar& c : name)
    if (unsafe.contains(c)) c = QLatin1Char('_');
  return name;
}

class CasePlaces : public ::testing::EmptyTestEventListener {
 public:
  explicit CasePlaces(QString artifacts) : artifacts_(std::move(artifacts)) {}

  void OnTestStart(const ::testing::TestInfo& info) override {
    data_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/gl-case-XXXXXX"));
    saved_.clear();
    for (const char* name : kPlaces) saved_.emplace_back(name, Saved(name));
    qputenv("GL_DATA_DIR", data_->filePath(QStringLiteral("data")).toLocal8Bit());
    const QString settings = data_->filePath(QStringLiteral("settings"));
    QDir().mkpath(settings);
    for (QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(f, QSettings::UserScope, settings);
    const QString own = QDir(artifacts_).filePath(CaseFolder(info));
    QDir().mkpath(own);
    qputenv("GL_ARTIFACTS", own.toLocal8Bit());
  }

  // What a case pointed elsewhere is put back, whether or not it did so
  // itself: the next case starts from the program's own settings.
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const auto& [name, value] : saved_) Restore(name, value);
    qputenv("GL_ARTIFACTS", artifacts_.toLocal8Bit());
    data_.reset();
  }

 private:
  // The environment that says where a case's files and databases are.
  static constexpr const char* kPlaces[] = {"GL_DATA_DIR", "GL_SERVER", "GL_DB_PREFIX", "GL_PRINT_PDF_FILE"};
  QString artifacts_;
  std::unique_ptr<QTemporaryDir> data_;
  std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

// A message or question box waits for its answer in an event loop of its
// own: one that no watch of the case answers (ModalAnswer.h answers within
// milliseconds of its coming) held a test program without end, with
// nothing reported (a batch print from a program folder without its
// templates, its box unforeseen by the case). A box still up after
// kLimitMs fails the case it came in, with its caption and text, and is
// closed, so that the program goes on and reports.
class UnansweredBoxes : public QObject {
 public:
  static constexpr int kLimitMs = 30000;
  UnansweredBoxes() {
    timer_.callOnTimeout(this, [this] { Look(); });
    timer_.start(1000);
  }

 private:
  void Look() {
    std::vector<std::pair<QPointer<QMessageBox>, QElapsedTimer>> up;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      QElapsedTimer since;
      since.start();
      for (const auto& [seen, when] : seen_)
        if (seen == box) since = when;
      if (since.elapsed() < kLimitMs) {
        up.emplace_back(box, since);
        continue;
      }
      ADD_FAILURE() << "a message box no step answered in " << kLimitMs / 1000 << " s, closed: \""
                    << box->windowTitle().toStdString() << "\" " << box->text().toStdString();
      box->reject();
    }
    seen_ = std::move(up);
  }
  QTimer timer_;
  std::vector<std::pair<QPointer<QMessageBox>, QElapsedTimer>> seen_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("GL_PRINT_TO_PDF")) qputenv("GL_PRINT_TO_PDF", "1");
  if (qEnvironmentVariableIsEmpty("GL_ARTIFACTS")) qputenv("GL_ARTIFACTS", TestPaths::DefaultArtifacts().toLocal8Bit());
  const QString artifacts = QDir(qEnvironmentVariable("GL_ARTIFACTS")).absolutePath();
  QDir().mkpath(artifacts);
  // Qt's settings of the program's whole run (before the first case, after
  // the last) stay out of the user's own folder too.
  QTemporaryDir settings(QDir::tempPath() + QStringLiteral("/gl-settings-XXXXXX"));
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  QApplication app(argc, argv);
  QtChinese::Install(app);
  UnansweredBoxes unanswered;
  // GL_TEST_LOCK_WAITS_SHOWN=1: the programs' watcher of lock waits on the
  // windows' thread, as they run (server connections then wait for locks in
  // steps), for a whole test program run that way.
  std::optional<LockWaitShown> lockWaits;
  if (qEnvironmentVariableIntValue("GL_TEST_LOCK_WAITS_SHOWN") == 1) lockWaits.emplace();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new CasePlaces(artifacts));
  return RUN_ALL_TESTS();
}
