#pragma once
// The project document: every input and option of one pavement project
// (LayrixDocData), the one way the windows change it, its file life cycle and
// the View > Warnings switches.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/DocChange.h"
#include "app/LayrixDocData.h"
#include "app/ProjectFile.h"
#include "platform/Document.h"

// The model each list of results shows (FatSel and RutSel as the output
// takes them).
struct ModelChoice {
  int fatigue = 0, rutting = 0;
  friend bool operator==(const ModelChoice&, const ModelChoice&) = default;
};

// The inputs of the damage, life, Monte Carlo and quick-estimate runs, as the
// output works them out from the members (RunInputsOfProject,
// output/RunInputs.h), and beside them the model choice. The project holds
// the set its stored reliabilities were computed for and asks whether another
// set is the same; what a set holds, only the output knows.
class RunInputSet {
 public:
  explicit RunInputSet(ModelChoice models) : models_(models) {}
  virtual ~RunInputSet() = default;
  // The same inputs of the runs, whichever models are shown: every run
  // computes the damage, life and Monte Carlo reliability of every model.
  virtual bool Same(const RunInputSet& other) const = 0;
  const ModelChoice& Models() const { return models_; }

 private:
  ModelChoice models_;
};

// Which of the stored reliabilities, computed for the run inputs `then`,
// belong to other inputs than `now`: the Monte Carlo values (one per model)
// when the inputs without the model choice differ; each list's quick
// estimate (its last value, the estimate of the model it shows) also when
// that list's model differs.
struct StaleReliabilities {
  bool monteCarlo = false, fatigueEstimate = false, ruttingEstimate = false;
};
StaleReliabilities StaleReliabilitiesBetween(const RunInputSet& then, const RunInputSet& now);

class CLayrixDoc : public platform::Document, public LayrixDocData {
 public:
  // Run after a project file was read: the members the file has no item for
  // but that follow from stored ones are worked out again by the modules that
  // own them (the program passes their rule; the document itself knows none),
  // and the climate is brought in line as the climate view's first refresh
  // would bring it, values the reader held (HeldOnReading) included. Returns
  // the line of the held-values box saying what it brought back of the
  // climate, or empty.
  using AfterRead = std::string (*)(LayrixDocData&, const HeldOnReading&, ClimateOnOpening);
  // The run inputs of the members (the program passes the output's rule).
  // Without one, nothing zeroes the stored reliabilities (a project built in
  // a test).
  using RunInputsRule = std::unique_ptr<RunInputSet> (*)(const LayrixDocData&);
  // What a module works out for the runs from inputs that other windows
  // write, kept in step after every change and every read (the program
  // passes the traffic's rule: a finished load spectrum's design traffic and
  // load list follow the spectrum, the seasons and the structure). Writes
  // only where the value would differ; may clear a module's completion
  // where its "Finished" would stop. Returns the line of the held-values box
  // saying what it brought in step, or empty when it has nothing to keep.
  using KeepInStepRule = std::string (*)(LayrixDocData&);

  explicit CLayrixDoc(AfterRead afterRead = nullptr, RunInputsRule runInputs = nullptr,
                      KeepInStepRule keepInStep = nullptr);
  CLayrixDoc(const CLayrixDoc&) = delete;
  CLayrixDoc& operator=(const CLayrixDoc&) = delete;

  // ---- Changing the project. The windows read the members and write them
  // only through Change and Edit, so that every change of the user is handled
  // the same way: a change that leaves the project as it was does nothing and
  // returns false; otherwise the new value is stored with the rules of its
  // field (app/DocChange.h), the project is marked modified, what the
  // keep-in-step rule works out is brought in step, the stored reliabilities
  // it leaves computed for other run inputs are zeroed (whatever the hint)
  // and every view but `sender` is updated once, with the field's id as the
  // hint.

  // One value:
  //   doc.Change(TrafficKindField{}, 1);
  //   doc.Change(DocField::DamageOptions, &LayrixDocData::Perpetual, 1);
  template <class Field, class T>
  bool Change(const Field& field, const T& value, platform::DocumentObserver* sender = nullptr) {
    if (field.Data(*this) == value) return false;
    field.Set(*this, value);
    Changed(field.id, sender);
    return true;
  }
  template <class T>
  bool Change(DocField id, T LayrixDocData::*member, const std::type_identity_t<T>& value,
              platform::DocumentObserver* sender = nullptr) {
    return Change(MemberField<T>{member, id}, value, sender);
  }

  // Several values at once (a dialog confirmed with OK, a mode change):
  // `edit` writes them, rules included. Whether anything changed is told by
  // the project before and after.
  bool Edit(DocField id, const std::function<void(LayrixDocData&)>& edit,
            platform::DocumentObserver* sender = nullptr);

  // An edit that may leave what the runs read as it was (a module's
  // "Finished", a dialog's OK or Cancel): worked out on a copy, then stored
  // as one Edit under `id` when it moved a run input (RunInputsDifferFrom),
  // else under DocField::Completion, which leaves the results an output
  // shows standing. Returns whether anything changed.
  bool EditByRunInputs(DocField id, const std::function<void(LayrixDocData&)>& edit,
                       platform::DocumentObserver* sender = nullptr);

  // A core operation on the members (its first parameter a LayrixDocData&)
  // as one Edit, its result handed back:
  //   EditResult r = doc.Apply(DocField::EsalTraffic, SetDesignPeriod, 25);
  template <class Operation, class... Args>
  auto Apply(DocField id, Operation&& operation, Args&&... args) {
    using Result = std::invoke_result_t<Operation, LayrixDocData&, Args...>;
    if constexpr (std::is_void_v<Result>) {
      Edit(id, [&](LayrixDocData& d) { std::invoke(operation, d, std::forward<Args>(args)...); });
    } else {
      Result result{};
      Edit(id, [&](LayrixDocData& d) { result = std::invoke(operation, d, std::forward<Args>(args)...); });
      return result;
    }
  }

  // Reads the project file into a fresh set of members and takes them over
  // only when the whole file was read and checked, then runs the after-read
  // rule and the keep-in-step rule and remembers the run inputs of the
  // stored reliabilities; clears the modified flag. Values the reader held
  // to the windows' ranges are named in one message box. When bringing the
  // climate in line moved a value the runs read (the run-inputs rule tells)
  // and the climate is finished or a reliability is stored, the box says
  // what was brought back, on a line before the reliabilities line, and the
  // stored reliabilities are zeroed; an unfinished climate with none stored
  // is brought in line quietly. So with what the keep-in-step rule brings
  // in step: said, and the stored values zeroed, when it moved a run input;
  // said when it cleared the traffic's completion.
  bool OnOpenDocument(const std::string& path, std::string& error) override;
  // Writes the current version through a temporary file beside `path`, the
  // stored reliabilities checked first; on success stamps m_FileVersion and
  // clears the modified flag.
  bool OnSaveDocument(const std::string& path, std::string& error) override;

  // ---- The stored reliabilities (FatMCRel, RutMCRel) belong to the run
  // inputs they were computed for, whatever wrote an input since: a change
  // of the user under any hint, a view's refresh, the reading of a file.
  // Before the values are shown, printed, exported or saved, those that now
  // belong to other inputs (StaleReliabilitiesBetween the inputs remembered
  // and the project's) are zeroed, sizes kept: all when the inputs without
  // the model choice moved, as after a change that leaves the results
  // stale; only a list's quick estimate when only that list's model was
  // picked. Then every view but `sender` is updated (a plain refresh,
  // nothing marked modified) and true is returned. A project that remembers
  // none yet (one built in code) remembers the inputs it has. Costs one load
  // of the output on a copy of the project when a value is stored, nothing
  // otherwise.
  bool CheckStoredReliabilities(platform::DocumentObserver* sender = nullptr);
  // A run has just stored values: they belong to the inputs as they are now,
  // or, when given, to the run inputs `read` the run read (an input changed
  // while it went: CheckStoredReliabilities zeroes what that left stale).
  void RememberRunInputs(std::unique_ptr<RunInputSet> read = nullptr);
  // The run inputs of the members as they are now; null without the rule.
  std::unique_ptr<RunInputSet> RunInputs() const;
  // Whether `members` (the project as an edit would leave it, brought in
  // step as the edit will bring it) give the runs other inputs than the
  // project's now, whichever models are shown; true without the rule, so
  // that a hint chosen by it never keeps a result that may be stale.
  bool RunInputsDifferFrom(const LayrixDocData& members) const;

  // ---- A view's refresh that writes into the project what follows from its
  // inputs (the climate, ESAL traffic, load-spectrum and structure views'
  // refreshes) is no change of the user's: it reports none by itself, and a
  // refresh that moves no run input leaves the project unmodified and tells
  // no view. One that moves a run input is reported as a change is, so that
  // every output clears the results it shows and the stored reliabilities go
  // (what the keep-in-step rule writes after the refresh counts with it; a
  // traffic completion it clears alone is reported as a completion):
  //   CLayrixDoc::RefreshWatch watch(doc);    // before the refresh
  //   ... the refresh ...
  //   watch.Report(DocField::Climate, this);  // once it has finished
  // Costs two works of the run inputs (one load of the output on a copy of
  // the project each); nothing without the rule.
  class RefreshWatch {
   public:
    explicit RefreshWatch(CLayrixDoc& doc);
    // Whether what the refresh wrote so far, brought in step, moved a run
    // input; worked out at the first call and kept, so that what is written
    // after it counts not.
    bool Moved();
    // When a run input moved: the project is marked modified and every view
    // but `sender` is updated with `hint`, as after a change; when only the
    // traffic's completion went, with the completion's hint.
    void Report(DocField hint, platform::DocumentObserver* sender);

   private:
    CLayrixDoc& doc_;
    std::unique_ptr<RunInputSet> before_;
    int trafficDoneBefore_ = 0;
    std::optional<bool> moved_;
  };

  // The warning switches, changes of the project like any other (the project
  // file keeps them).
  void OnThicknessWarning();
  void OnBinderWarning();
  void OnCriticalStress1();
  void OnCriticalStress2();

 private:
  AfterRead afterRead_;
  RunInputsRule runInputs_;
  KeepInStepRule keepInStep_;
  // The run inputs of the stored reliabilities: outside the members, so that
  // neither Edit's comparison nor the file sees them. Null while no value is
  // stored or none was remembered yet.
  std::unique_ptr<RunInputSet> remembered_;
  // The end of every change: the project is modified, the stored
  // reliabilities of other run inputs go, the views learn of it.
  void Changed(DocField id, platform::DocumentObserver* sender);
  // The zeroing of CheckStoredReliabilities, the views not told: true when a
  // value went.
  bool DropStaleReliabilities();
  // The keep-in-step rule on the members; its line, empty without the rule.
  std::string KeepInStep() { return keepInStep_ ? keepInStep_(*this) : std::string(); }
  // The keep-in-step rule on a project just read: its line among the box's
  // `lines` when it moved a run input (the stored values then zeroed) or
  // cleared the traffic's completion.
  void KeepInStepOnReading(std::vector<std::string>& lines);
  // The run inputs of the project just read as the after-read rule leaves
  // it with the climate as stored, when they are to be compared: the
  // climate is finished or a reliability is stored. Null otherwise, or
  // without the rules.
  std::unique_ptr<RunInputSet> RunInputsWithClimateAsStored(const HeldOnReading& held) const;
};

// The document of the active project window, or null when none is active or
// its document is not a project document.
CLayrixDoc* GetDoc();
