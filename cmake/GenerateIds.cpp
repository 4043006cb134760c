// Build-time tool: writes res/Ids.h, the one header of the program's named
// ids, from the resources that declare them (the command list, the menus, the
// string table and the dialog templates), read by the program's own parsers.
// It refuses (exit 1, with the file and the reason) a resource that does not
// parse, a template with a problem, and a menu, toolbar or accelerator that
// uses a command the command list does not name.
//   generate-ids <resdir> <out.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/CommandResources.h"
#include "platform/DialogTemplate.h"
#include "platform/Resources.h"

namespace fs = std::filesystem;

// The tool reads res/ from disk; nothing is embedded in it.
const platform::EmbeddedResource* platform::EmbeddedResourceTable() {
  static const EmbeddedResource kNone[] = {{nullptr, nullptr, 0}};
  return kNone;
}

namespace {

struct Failure {
  std::string message;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure{path.string() + ": cannot be read"};
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The files of one folder with one extension, by name.
std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

template <class Out, class Parse>
Out ParseFile(const fs::path& path, Parse parse) {
  Out out{};
  std::string error;
  if (!parse(ReadFile(path), out, error)) throw Failure{path.string() + ": " + error};
  return out;
}

void Constant(std::ostream& out, const char* indent, const std::string& name, int value) {
  out << indent << "inline constexpr int k" << name << " = " << value << ";\n";
}

class Generator {
 public:
  explicit Generator(fs::path res) : res_(std::move(res)) {}

  std::string Header() {
    ReadCommands();
    CheckCommandUsers();
    std::ostringstream out;
    out << "// Generated from res/ by cmake/GenerateIds.cpp: the named ids of the command\n"
           "// list, the menus, the string table and the dialog templates. Do not edit;\n"
           "// name or renumber an id in the resource that declares it.\n"
           "#pragma once\n";
    WriteCommands(out);
    WriteMenus(out);
    WriteStrings(out);
    WriteDialogs(out);
    return out.str();
  }

 private:
  void ReadCommands() {
    commands_ = ParseFile<std::vector<platform::NamedId>>(res_ / "commands.txt", platform::ParseCommandList);
  }

  bool Named(int id) const {
    return std::any_of(commands_.begin(), commands_.end(),
                       [id](const platform::NamedId& c) { return id >= c.id && id <= c.last; });
  }

  void RequireNamed(const fs::path& file, int id) const {
    if (!Named(id)) throw Failure{file.string() + ": command " + std::to_string(id) + " is not in commands.txt"};
  }

  void CheckMenuItems(const fs::path& file, const std::vector<platform::MenuItem>& items) const {
    for (const platform::MenuItem& item : items) {
      if (item.kind == platform::MenuItem::Kind::Command) RequireNamed(file, item.id);
      CheckMenuItems(file, item.children);
    }
  }

  void CheckCommandUsers() {
    for (const fs::path& file : FilesIn(res_ / "menus", ".menu")) {
      const auto menu = ParseFile<platform::MenuTemplate>(file, platform::ParseMenuTemplate);
      CheckMenuItems(file, menu.bar);
      if (menu.name.empty()) throw Failure{file.string() + ": no \"menu <id> <Name>\" line"};
      if (file.stem() != std::to_string(menu.id))
        throw Failure{file.string() + ": holds menu " + std::to_string(menu.id)};
      menus_.push_back({menu.id, menu.id, menu.name});
    }
    for (const fs::path& file : FilesIn(res_ / "accelerators", ".acc"))
      for (const platform::Accelerator& a :
           ParseFile<std::vector<platform::Accelerator>>(file, platform::ParseAcceleratorTable))
        RequireNamed(file, a.id);
    for (const fs::path& file : FilesIn(res_ / "toolbar", ".toolbar"))
      for (int id : ParseFile<platform::ToolbarTemplate>(file, platform::ParseToolbarTemplate).buttons)
        RequireNamed(file, id);
  }

  void WriteCommands(std::ostream& out) const {
    out << "\n// Commands (res/commands.txt).\nnamespace cmd {\n";
    for (const platform::NamedId& c : commands_) {
      if (c.last == c.id) {
        Constant(out, "", c.name, c.id);
      } else {
        Constant(out, "", c.name + "First", c.id);
        Constant(out, "", c.name + "Last", c.last);
      }
    }
    out << "}  // namespace cmd\n";
  }

  void WriteMenus(std::ostream& out) const {
    out << "\n// Resource ids of the menus (res/menus), shared by their frame's other\n"
           "// resources (accelerators, toolbar, icon, strings).\nnamespace res {\n";
    for (const platform::NamedId& m : menus_) Constant(out, "", m.name, m.id);
    out << "}  // namespace res\n";
  }

  void WriteStrings(std::ostream& out) const {
    const fs::path file = res_ / "strings" / "strings.txt";
    std::vector<platform::NamedId> names;
    std::string error;
    std::map<int, std::string> strings;
    if (!platform::ParseStringTable(ReadFile(file), strings, error, &names))
      throw Failure{file.string() + ": " + error};
    out << "\n// Named strings of the string table (res/strings/strings.txt).\nnamespace str {\n";
    for (const platform::NamedId& s : names) Constant(out, "", s.name, s.id);
    out << "}  // namespace str\n";
  }

  void WriteDialogs(std::ostream& out) const {
    out << "\n// Dialog templates (res/dialogs): each named template's id and its named\n"
           "// controls.\nnamespace dlg {\n";
    std::set<std::string> names;
    for (const fs::path& file : FilesIn(res_ / "dialogs", ".dlg")) {
      const auto dialog = ParseFile<platform::DialogTemplate>(file, platform::ParseDialogTemplate);
      const std::vector<std::string> problems = platform::CheckDialogTemplate(dialog);
      if (!problems.empty()) throw Failure{file.string() + ": " + problems.front()};
      if (file.stem() != std::to_string(dialog.id))
        throw Failure{file.string() + ": holds dialog " + std::to_string(dialog.id)};
      if (dialog.name.empty()) continue;
      if (!names.insert(dialog.name).second) throw Failure{file.string() + ": dialog name used twice: " + dialog.name};
      out << "// " << file.filename().string() << " \"" << dialog.caption << "\"\n";
      out << "struct " << dialog.name << " {\n";
      out << "  static constexpr int kTemplate = " << dialog.id << ";\n";
      for (const platform::DialogControl& c : dialog.controls)
        if (!c.name.empty()) out << "  static constexpr int k" << c.name << " = " << c.id << ";\n";
      out << "};\n";
    }
    out << "}  // namespace dlg\n";
  }

  fs::path res_;
  std::vector<platform::NamedId> commands_;
  std::vector<platform::NamedId> menus_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: generate-ids <resdir> <out.h>\n";
    return 2;
  }
  std::string text;
  try {
    text = Generator(argv[1]).Header();
  } catch (const Failure& failure) {
    std::cerr << "generate-ids: " << failure.message << "\n";
    return 1;
  }
  // Rewrite only on change, so that an unchanged res/ rebuilds nothing.
  std::ifstream old(argv[2], std::ios::binary);
  const std::string previous((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
  if (previous != text) {
    fs::create_directories(fs::path(argv[2]).parent_path());
    std::ofstream(argv[2], std::ios::binary) << text;
  }
  return 0;
}
