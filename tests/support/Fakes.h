#pragma once
// Scripted stand-ins for the platform services, shared by every test and
// benchmark: nothing real opens, every request is logged, time stands still
// or steps. Install one with platform::ScopedService, or hand it to a run
// through its services struct.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/Progress.h"
#include "platform/Services.h"
#include "platform/Shell.h"

// Strict message-box recorder: every box must have been expected, in order.
// An unexpected box is logged as a failure and answered with its default button.
class MessageRecorder : public platform::IMessageBox {
 public:
  // Expect a box whose text contains `textPart`, answered with `answer`.
  void Expect(std::string textPart, platform::MbAnswer answer = platform::MbAnswer::Ok);
  platform::MbAnswer Show(const platform::MessageRequest& request) override;

  const std::vector<platform::MessageRequest>& Log() const { return log_; }
  const std::vector<std::string>& Failures() const { return failures_; }
  // Runs as each box shows, before it is answered: what the window behind
  // the box shows at that moment.
  std::function<void(const platform::MessageRequest&)> onShow;
  // Expected boxes that never came.
  std::vector<std::string> Pending() const;
  // True when every box was expected and every expectation met.
  bool Satisfied() const { return failures_.empty() && expected_.empty(); }

 private:
  struct Expectation {
    std::string textPart;
    platform::MbAnswer answer;
  };
  std::deque<Expectation> expected_;
  std::vector<platform::MessageRequest> log_;
  std::vector<std::string> failures_;
};

// A clock that always tells the same local time, so that what a new project
// stamps with the date (and files that print it) repeats in every run. Each
// file-time reading is `fileTimeStep` (100-ns units) after the one before:
// 0 stands still, a step makes elapsed and remaining times move.
class FixedClock : public platform::IClock {
 public:
  explicit FixedClock(const platform::LocalTime& at = {}, std::int64_t fileTimeStep = 0,
                      std::int64_t unixSeconds = 0)
      : at_(at), fileTimeStep_(fileTimeStep), unixSeconds_(unixSeconds) {}
  platform::LocalTime Now() override { return at_; }
  std::int64_t FileTimeNow() override { return fileTime_ += fileTimeStep_; }
  std::int64_t UnixSeconds() override { return unixSeconds_; }

 private:
  platform::LocalTime at_;
  std::int64_t fileTime_ = 0;
  std::int64_t fileTimeStep_;
  std::int64_t unixSeconds_;
};

// The runs' clock: each file-time reading is 200 ms later, and a clock-seeded
// generator is seeded with 1.
class StepClock : public FixedClock {
 public:
  StepClock() : FixedClock({}, 2'000'000, 1) {}
};

// 15 March 2024, 13:30.
platform::LocalTime TestMoment(int millisecond = 0);

// Progress that shows nothing and never cancels (benchmarks).
class NoProgress : public platform::IProgress {
 public:
  void Open(const std::string&, bool) override {}
  void SetText(platform::ProgressField, const std::string&) override {}
  void SetBar(platform::ProgressBar, int) override {}
  void ShowCycle(bool) override {}
  void Close() override {}
  bool CheckCancel() override { return false; }
};

// Progress that records what a run shows and cancels at the n-th poll;
// `onPoll` looks at the run between two steps.
class RecordingProgress : public platform::IProgress {
 public:
  int cancelAtPoll = 0;  // 0: never
  int polls = 0;
  bool opened = false, visible = false, closed = false;
  std::vector<std::string> stepTexts, remainingTexts;
  std::vector<int> stepBars;
  bool cycleShown = true;
  std::function<void()> onPoll;

  void Open(const std::string& caption, bool visible) override;
  void SetText(platform::ProgressField field, const std::string& text) override;
  void SetBar(platform::ProgressBar bar, int percent) override;
  void ShowCycle(bool show) override { cycleShown = show; }
  void Close() override { closed = true; }
  bool CheckCancel() override;
};

// Passes everything on to `target` (the real progress window, say) and lets a
// test look at it as a run opens it, polls it and closes it. The hooks run
// before the call is passed on.
class ProgressSpy : public platform::IProgress {
 public:
  explicit ProgressSpy(platform::IProgress& target) : target_(target) {}
  std::function<void(const std::string& caption)> onOpen;
  std::function<void()> onPoll, onClose;

  void Open(const std::string& caption, bool visible) override {
    if (onOpen) onOpen(caption);
    target_.Open(caption, visible);
  }
  void SetText(platform::ProgressField field, const std::string& text) override { target_.SetText(field, text); }
  void SetBar(platform::ProgressBar bar, int percent) override { target_.SetBar(bar, percent); }
  void ShowCycle(bool show) override { target_.ShowCycle(show); }
  void Close() override {
    if (onClose) onClose();
    target_.Close();
  }
  bool CheckCancel() override {
    if (onPoll) onPoll();
    return target_.CheckCancel();
  }

 private:
  platform::IProgress& target_;
};

// Answers each file dialog with the next scripted path (nothing left: cancel)
// and keeps every request.
class ScriptedFileDialog : public platform::IFileDialog {
 public:
  // `typeIndex` is the file type chosen in a save dialog; 0 keeps the type it
  // opened on.
  void Answer(std::string path, int typeIndex = 0) { answers_.push_back({std::move(path), typeIndex}); }
  std::optional<platform::FileChoice> SaveAs(const platform::FileDialogRequest& request) override;
  std::optional<std::string> Open(const platform::FileDialogRequest& request) override;
  std::vector<platform::FileDialogRequest> requests;

 private:
  std::deque<platform::FileChoice> answers_;
};

// Logs every target it is asked to open and answers with `result`.
class RecordingShell : public platform::IShell {
 public:
  int Open(const std::string& target) override {
    opened.push_back(target);
    return result;
  }
  std::vector<std::string> opened;
  int result = platform::kShellOk;
};

// Settings kept in a map under "section/key".
class MemoryProfile : public platform::IProfile {
 public:
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& fallback) override;
  int GetInt(const std::string& section, const std::string& key, int fallback) override;
  void WriteString(const std::string& section, const std::string& key, const std::string& value) override {
    values[section + "/" + key] = value;
  }
  void WriteInt(const std::string& section, const std::string& key, int value) override {
    values[section + "/" + key] = std::to_string(value);
  }
  std::map<std::string, std::string> values;
};

// A clipboard whose text a test reads and sets directly (empty: no text).
class MemoryClipboard : public platform::IClipboard {
 public:
  bool HasText() override { return !text.empty(); }
  std::string Text() override { return text; }
  bool SetText(const std::string& t) override {
    text = t;
    return true;
  }
  std::string text;
};

// The scripted services a test installs for as long as the object
// lives: message boxes, settings, shell and file dialogs.
struct ScriptedServices {
  MessageRecorder recorder;
  platform::ScopedService<platform::IMessageBox> boxes{recorder};
  MemoryProfile profile;
  platform::ScopedService<platform::IProfile> profiles{profile};
  RecordingShell shell;
  platform::ScopedService<platform::IShell> shells{shell};
  ScriptedFileDialog fileDialog;
  platform::ScopedService<platform::IFileDialog> fileDialogs{fileDialog};
};
