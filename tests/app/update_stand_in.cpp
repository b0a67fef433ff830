// A harmless program that stands in for a downloaded Morvane in the
// self-update's tests: it appends its file name and arguments to
// "started.txt" beside itself and ends.
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  std::ofstream out(self.parent_path() / "started.txt", std::ios::app);
  out << self.filename().string();
  for (int i = 1; i < argc; ++i) out << ' ' << argv[i];
  out << '\n';
}
