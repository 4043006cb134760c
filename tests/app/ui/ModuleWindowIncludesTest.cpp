// The windows' files include one another in one direction only: the control
// panel includes the module views and a view goes back through
// app/ui/ControlPanel.h; a view includes its pages, and a page (or a tool it
// runs) reaches its view through the small interface the view implements. An
// include circle would tie a page to its view again, so that neither could be
// read or tested alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::set<std::string> kModuleWindowFolders = {"app/ui",    "inputs/ui", "structure/ui", "models/ui",
                                                    "tools/ui", "output/ui"};

// A window file is a header with its source, named by its path without the
// extension ("inputs/ui/LoadView"); it points at the window files whose
// headers either of the two includes.
using IncludeGraph = std::map<std::string, std::set<std::string>>;

IncludeGraph ModuleWindowIncludes() {
  const std::regex include(R"(^\s*#\s*include\s+"((\w+/ui)/\w+)\.h")");
  IncludeGraph graph;
  for (const std::string& folder : kModuleWindowFolders) {
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(LAYRIX_SOURCE_DIR) / folder)) {
      const fs::path& path = entry.path();
      if (path.extension() != ".h" && path.extension() != ".cpp") continue;
      const std::string file = folder + "/" + path.stem().string();
      std::set<std::string>& included = graph[file];
      std::ifstream in(path);
      std::smatch m;
      for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, include) && m[1] != file && kModuleWindowFolders.contains(m[2]))
          included.insert(m[1]);
    }
  }
  return graph;
}

// The first include circle found, as the files that close it ("a -> b -> a"),
// or empty when there is none.
std::string FirstCircle(const IncludeGraph& graph) {
  enum class Mark { Open, Done };
  std::map<std::string, Mark> marks;
  std::vector<std::string> path;
  std::string circle;
  auto visit = [&](auto& self, const std::string& file) -> void {
    marks[file] = Mark::Open;
    path.push_back(file);
    const auto found = graph.find(file);
    if (found != graph.end())
      for (const std::string& next : found->second) {
        if (!circle.empty()) return;
        const auto mark = marks.find(next);
        if (mark == marks.end()) {
          self(self, next);
        } else if (mark->second == Mark::Open) {
          for (auto at = std::find(path.begin(), path.end(), next); at != path.end(); ++at) circle += *at + " -> ";
          circle += next;
        }
      }
    path.pop_back();
    marks[file] = Mark::Done;
  };
  for (const auto& [file, included] : graph)
    if (circle.empty() && !marks.contains(file)) visit(visit, file);
  return circle;
}

TEST(ModuleWindowIncludes, NoCircleBetweenTheFilesOfTwoWindows) {
  const IncludeGraph graph = ModuleWindowIncludes();
  // The scan sees the includes that are there: a view includes its pages.
  ASSERT_TRUE(graph.at("inputs/ui/LoadView").contains("inputs/ui/LoadPPage2"));
  ASSERT_TRUE(graph.at("output/ui/OutputPSheet").contains("output/ui/OutputPages"));
  ASSERT_TRUE(graph.at("structure/ui/StrucView").contains("tools/ui/AggregateMoisture"));
  EXPECT_EQ(FirstCircle(graph), "");
}

}  // namespace
