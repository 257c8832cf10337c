// How an engine speaks to the person at the screen: messages, yes/no
// questions, progress with a stop request, and the wait cursor. Engines take
// an EngineReporter& and never open a window themselves; a window hands in
// the widget adapter (outside/ui/WidgetReporter), tests a RecordingReporter.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class EngineReporter {
 public:
  enum class Icon { Error, Warning, Information, Question };
  virtual ~EngineReporter() = default;

  // A message with an OK button, under the window caption the engine names.
  virtual void Show(Icon icon, const QString& caption, const QString& text) = 0;
  // A question with Yes and No; true for Yes.
  virtual bool Ask(const QString& caption, const QString& text) = 0;

  // Long work: Begin with a label and the number of steps (0 when unknown),
  // Step with the steps done so far. Step answers false once the user has
  // asked to stop; the engine then stops between rows and says what is left
  // incomplete. Begin and End come in pairs (see ProgressScope).
  virtual void BeginProgress(const QString& label, qint64 total) = 0;
  virtual bool StepProgress(qint64 done) = 0;
  virtual void EndProgress() = 0;

  // The wait cursor while short work runs without progress (see BusyScope).
  virtual void SetBusy(bool busy) = 0;

  void Error(const QString& caption, const QString& text) { Show(Icon::Error, caption, text); }
  void Warning(const QString& caption, const QString& text) { Show(Icon::Warning, caption, text); }
  void Info(const QString& caption, const QString& text) { Show(Icon::Information, caption, text); }
};

// Progress that ends however the work leaves its scope.
class ProgressScope {
 public:
  ProgressScope(EngineReporter& reporter, const QString& label, qint64 total) : reporter_(reporter) {
    reporter_.BeginProgress(label, total);
  }
  ~ProgressScope() { reporter_.EndProgress(); }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;
  // False once the user asked to stop.
  bool Step(qint64 done) { return reporter_.StepProgress(done); }

 private:
  EngineReporter& reporter_;
};

// The wait cursor for the life of the scope.
class BusyScope {
 public:
  explicit BusyScope(EngineReporter& reporter) : reporter_(reporter) { reporter_.SetBusy(true); }
  ~BusyScope() { reporter_.SetBusy(false); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  EngineReporter& reporter_;
};

// Says nothing, refuses every question and never stops: batch work that
// reports through its own result.
class SilentReporter : public EngineReporter {
 public:
  void Show(Icon, const QString&, const QString&) override {}
  bool Ask(const QString&, const QString&) override { return false; }
  void BeginProgress(const QString&, qint64) override {}
  bool StepProgress(qint64) override { return true; }
  void EndProgress() override {}
  void SetBusy(bool) override {}
};

// Records everything said and answers from a queue: the reporter of tests.
// Questions beyond the queue get DefaultAnswer; progress asks to stop once
// StopAtStep is reached (never when negative).
class RecordingReporter : public EngineReporter {
 public:
  struct Said {
    Icon icon;  // Question for a question
    QString caption;
    QString text;
  };
  QList<Said> said;
  QList<bool> answers;
  bool defaultAnswer = false;
  qint64 stopAtStep = -1;
  QList<QString> progressLabels;
  qint64 lastStep = -1;
  int openProgress = 0;
  int busyDepth = 0;

  void Show(Icon icon, const QString& caption, const QString& text) override {
    said.append({icon, caption, text});
  }
  bool Ask(const QString& caption, const QString& text) override {
    said.append({Icon::Question, caption, text});
    return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
  }
  void BeginProgress(const QString& label, qint64) override {
    progressLabels.append(label);
    ++openProgress;
  }
  bool StepProgress(qint64 done) override {
    lastStep = done;
    return stopAtStep < 0 || done < stopAtStep;
  }
  void EndProgress() override { --openProgress; }
  void SetBusy(bool busy) override { busyDepth += busy ? 1 : -1; }

  // The texts said, in order (questions included).
  QStringList Texts() const {
    QStringList out;
    for (const Said& s : said) out << s.text;
    return out;
  }
  QString LastText() const { return said.isEmpty() ? QString() : said.constLast().text; }
};
