/*
 * MessageRecorder and ScriptedFileDialog log each request and then take their answer from the
 * front of a queue, so a test scripts answers in the order the program will ask. RecordingProgress
 * keeps what a run reports and decides when to cancel, and MemoryProfile looks settings up in its
 * map.
 */
#include "support/Fakes.h"

void MessageRecorder::Expect(std::string textPart, platform::MbAnswer answer) {
  expected_.push_back({std::move(textPart), answer});
}

platform::MbAnswer MessageRecorder::Show(const platform::MessageRequest& request) {
  log_.push_back(request);
  // The hook runs before the queue is looked at, so it can still call Expect for the box being
  // shown.
  if (onShow) onShow(request);
  if (expected_.empty()) {
    failures_.push_back("unexpected message box: " + request.text);
    return platform::DefaultAnswer(request);
  }
  Expectation next = expected_.front();
  // An expectation is used up even when the text differs, so one extra box shifts the rest:
  // expecting A, B and getting X, A, B logs three failures. An empty textPart matches whatever box
  // comes.
  expected_.pop_front();
  if (request.text.find(next.textPart) == std::string::npos)
    failures_.push_back("expected a box containing \"" + next.textPart + "\", got: " + request.text);
  return next.answer;
}

std::vector<std::string> MessageRecorder::Pending() const {
  std::vector<std::string> pending;
  for (const auto& e : expected_) pending.push_back(e.textPart);
  return pending;
}

platform::LocalTime TestMoment(int millisecond) {
  platform::LocalTime t;
  t.year = 2024, t.month = 3, t.day = 15, t.hour = 13, t.minute = 30;
  t.millisecond = millisecond;
  return t;
}

void RecordingProgress::Open(const std::string&, bool v) {
  opened = true;
  visible = v;
}

void RecordingProgress::SetText(platform::ProgressField field, const std::string& text) {
  if (field == platform::ProgressField::Step) stepTexts.push_back(text);
  if (field == platform::ProgressField::Remaining) remainingTexts.push_back(text);
}

void RecordingProgress::SetBar(platform::ProgressBar bar, int percent) {
  if (bar == platform::ProgressBar::Step) stepBars.push_back(percent);
}

bool RecordingProgress::CheckCancel() {
  ++polls;
  // The hook runs between the count and the comparison, so setting cancelAtPoll to polls there
  // cancels at this very poll. With cancelAtPoll 3, polls 1 and 2 return false, and the third and
  // later ones return true.
  if (onPoll) onPoll();
  return cancelAtPoll > 0 && polls >= cancelAtPoll;
}

std::optional<platform::FileChoice> ScriptedFileDialog::SaveAs(const platform::FileDialogRequest& request) {
  requests.push_back(request);
  if (answers_.empty()) return std::nullopt;
  platform::FileChoice choice = answers_.front();
  answers_.pop_front();
  if (choice.typeIndex == 0) choice.typeIndex = request.typeIndex;
  return choice;
}

// Draws on the same queue as SaveAs, so answers for both kinds of dialog are scripted in one
// sequence; the type index is ignored here.
std::optional<std::string> ScriptedFileDialog::Open(const platform::FileDialogRequest& request) {
  requests.push_back(request);
  if (answers_.empty()) return std::nullopt;
  std::string path = answers_.front().path;
  answers_.pop_front();
  return path;
}

std::string MemoryProfile::GetString(const std::string& section, const std::string& key,
                                     const std::string& fallback) {
  auto it = values.find(section + "/" + key);
  return it == values.end() ? fallback : it->second;
}

int MemoryProfile::GetInt(const std::string& section, const std::string& key, int fallback) {
  auto it = values.find(section + "/" + key);
  // A stored text that does not start with a number makes std::stoi throw; the fallback covers
  // only a missing key.
  return it == values.end() ? fallback : std::stoi(it->second);
}
