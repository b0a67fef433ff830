#include "executable_file.h"

#include <elf.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <optional>

#include "file_error.h"

extern char** environ;

namespace morvane {

namespace {

// The ELF header's identification and the fields that follow it, up to
// e_machine: the same place in 32-bit and 64-bit files.
using ElfStart = std::array<unsigned char, 20>;

std::optional<ElfStart> ReadElfStart(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  ElfStart start{};
  if (!in.read(reinterpret_cast<char*>(start.data()), start.size())) return std::nullopt;
  return start;
}

unsigned Field16(const ElfStart& elf, std::size_t at) {
  return elf[EI_DATA] == ELFDATA2LSB ? elf[at] | elf[at + 1] << 8 : elf[at] << 8 | elf[at + 1];
}

std::string Describe(const std::filesystem::path& file, int error) {
  return file.string() + "（" + FileErrorReason(error) + "）";
}

}  // namespace

bool IsExecutableForThisMachine(const std::filesystem::path& file, std::string& why) {
  errno = 0;
  const std::optional<ElfStart> elf = ReadElfStart(file);
  if (!elf) {
    why = "无法读取 " + Describe(file, errno ? errno : EIO);
    return false;
  }
  const std::optional<ElfStart> own = ReadElfStart("/proc/self/exe");
  constexpr std::size_t kType = 16, kMachine = 18;
  if (!std::equal(elf->begin(), elf->begin() + SELFMAG, ELFMAG)) {
    why = file.string() + " 不是可执行程序";
    return false;
  }
  if (!own || (*elf)[EI_CLASS] != (*own)[EI_CLASS] || (*elf)[EI_DATA] != (*own)[EI_DATA] ||
      Field16(*elf, kMachine) != Field16(*own, kMachine)) {
    why = file.string() + " 不是本机可以运行的程序";
    return false;
  }
  if (const unsigned type = Field16(*elf, kType); type != ET_EXEC && type != ET_DYN) {
    why = file.string() + " 不是可执行程序";
    return false;
  }
  return true;
}

bool InstallExecutable(const std::filesystem::path& newFile, const std::filesystem::path& target,
                       const std::filesystem::path& backup, std::string& why) {
  if (chmod(newFile.c_str(), 0755) != 0) {
    why = "无法设置 " + Describe(newFile, errno);
    return false;
  }
  struct stat present;
  if (lstat(target.c_str(), &present) == 0) {
    if (unlink(backup.c_str()) != 0 && errno != ENOENT) {
      why = "无法替换备份 " + Describe(backup, errno);
      return false;
    }
    // A second name for the old program costs nothing; a copy where links are not allowed.
    std::error_code error;
    if (link(target.c_str(), backup.c_str()) != 0 && !std::filesystem::copy_file(target, backup, error)) {
      why = "无法备份 " + Describe(target, error.value());
      return false;
    }
  }
  if (rename(newFile.c_str(), target.c_str()) != 0) {
    why = "无法替换 " + Describe(target, errno);
    return false;
  }
  return true;
}

bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  std::string& why) {
  std::vector<std::string> texts{program.string()};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (const int error = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)) {
    why = "无法启动 " + Describe(program, error);
    return false;
  }
  return true;
}

}  // namespace morvane
