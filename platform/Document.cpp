/*
 * Keeps the list of observers and passes changes to them, and holds two process-wide states: the
 * count of running calculations and the installed finder of the active document.
 */
#include "platform/Document.h"

#include <algorithm>

namespace platform {

void Document::AddObserver(DocumentObserver* observer) {
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void Document::RemoveObserver(DocumentObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void Document::UpdateAllViews(DocumentObserver* sender, long hint) {
  // A view may remove itself (or others) while it updates: walk a copy.
  const std::vector<DocumentObserver*> views = observers_;
  // The second test looks in the live list, so a view removed earlier in this round is not called
  // through a stale pointer. Views added meanwhile wait for the next update.
  for (DocumentObserver* view : views)
    if (view != sender && std::find(observers_.begin(), observers_.end(), view) != observers_.end())
      view->OnDocumentUpdate(sender, hint);
}

namespace {
ActiveDocumentFinder g_finder = nullptr;
// A count, not a flag, so nested scopes end the calculation only with the outermost.
int g_calculations = 0;
}  // namespace

CalculationScope::CalculationScope() { ++g_calculations; }
CalculationScope::~CalculationScope() { --g_calculations; }
bool CalculationRunning() { return g_calculations > 0; }

void SetActiveDocumentFinder(ActiveDocumentFinder finder) { g_finder = finder; }

Document* ActiveDocument() { return g_finder ? g_finder() : nullptr; }

}  // namespace platform
