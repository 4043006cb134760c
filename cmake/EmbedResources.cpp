// Build-time tool: writes a C++ source holding every file under a folder as a
// byte array, keyed by its path relative to that folder.
//   embed-resources <resdir> <out.cpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: embed-resources <resdir> <out.cpp>\n";
    return 2;
  }
  const fs::path root = argv[1];
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::string rel = fs::relative(entry.path(), root).generic_string();
    if (rel.rfind("desktop/", 0) == 0) continue;  // installed, not embedded
    names.push_back(rel);
  }
  std::sort(names.begin(), names.end());

  std::ostringstream out;
  out << "// Generated from res/; do not edit.\n#include \"platform/Resources.h\"\n\nnamespace {\n";
  for (size_t i = 0; i < names.size(); ++i) {
    std::ifstream in(root / names[i], std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out << "const unsigned char kData" << i << "[] = {";
    for (size_t k = 0; k < bytes.size(); ++k) {
      if (k % 24 == 0) out << "\n";
      out << static_cast<unsigned>(static_cast<unsigned char>(bytes[k])) << ",";
    }
    out << "0};\nconstexpr unsigned long kSize" << i << " = " << bytes.size() << ";\n";
  }
  out << "const platform::EmbeddedResource kTable[] = {\n";
  for (size_t i = 0; i < names.size(); ++i)
    out << "  {\"" << names[i] << "\", reinterpret_cast<const char*>(kData" << i << "), kSize" << i
        << "},\n";
  out << "  {nullptr, nullptr, 0}};\n}  // namespace\n\nnamespace platform {\n"
         "const EmbeddedResource* EmbeddedResourceTable() { return kTable; }\n}  // namespace platform\n";

  // Rewrite only on change so that an unchanged res/ rebuilds nothing.
  const std::string text = out.str();
  std::ifstream old(argv[2], std::ios::binary);
  std::string previous((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
  if (previous != text) std::ofstream(argv[2], std::ios::binary) << text;
  return 0;
}
