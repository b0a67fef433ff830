#include "executable_file.h"

#include <elf.h>
#include <link.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>

#include "file_error.h"

extern char** environ;

namespace morvane {

namespace {

// The ELF header's identification and the fields that follow it, up to
// e_machine: the same place in 32-bit and 64-bit files.
using ElfStart = std::array<unsigned char, 20>;

std::optional<ElfStart> ReadElfStart(std::string_view bytes) {
  ElfStart start{};
  if (bytes.size() < start.size()) return std::nullopt;
  std::copy_n(bytes.begin(), start.size(), start.begin());
  return start;
}

std::optional<ElfStart> OwnElfStart() {
  std::ifstream in("/proc/self/exe", std::ios::binary);
  char start[std::tuple_size_v<ElfStart>];
  if (!in.read(start, sizeof start)) return std::nullopt;
  return ReadElfStart(std::string_view(start, sizeof start));
}

unsigned Field16(const ElfStart& elf, std::size_t at) {
  return elf[EI_DATA] == ELFDATA2LSB ? elf[at] | elf[at + 1] << 8 : elf[at] << 8 | elf[at + 1];
}

std::string Describe(const std::filesystem::path& file, int error) {
  return file.string() + "（" + FileErrorReason(error) + "）";
}

// True when count records of `size` bytes from offset lie within the bytes.
bool Within(std::string_view bytes, std::uint64_t offset, std::uint64_t count, std::uint64_t size = 1) {
  return offset <= bytes.size() && (size == 0 || count <= (bytes.size() - offset) / size);
}

// The record at offset; the caller has made sure it lies within the bytes.
template <class Record>
Record At(std::string_view bytes, std::uint64_t offset) {
  Record record;
  std::memcpy(&record, bytes.data() + offset, sizeof record);
  return record;
}

// Why newFile, which no longer names the file that was checked, is not installed.
std::string WhatBecameOf(const std::filesystem::path& newFile) {
  struct stat now {};
  if (lstat(newFile.c_str(), &now) != 0)
    return errno == ENOENT ? newFile.string() + " 在检查之后被删除了" : "无法读取 " + Describe(newFile, errno);
  if (S_ISDIR(now.st_mode)) return newFile.string() + " 在检查之后被换成了一个文件夹";
  return newFile.string() + " 在检查之后被换成了另一个文件";
}

enum class Layout { Program, CutShort, NoCode, Library };

// Looks past the header at a file of this machine's class and byte order,
// so the native structures read it. Every table and segment is checked to
// lie within the bytes before it is read.
Layout ExamineLayout(std::string_view bytes) {
  if (bytes.size() < sizeof(ElfW(Ehdr))) return Layout::CutShort;
  const auto header = At<ElfW(Ehdr)>(bytes, 0);
  const std::uint64_t programHeaders = header.e_phnum;
  if (programHeaders > 0 && (header.e_phentsize != sizeof(ElfW(Phdr)) ||
                             !Within(bytes, header.e_phoff, programHeaders, sizeof(ElfW(Phdr)))))
    return Layout::CutShort;
  bool loads = false, entryInCode = false, interpreter = false, positionIndependent = false;
  for (std::uint64_t i = 0; i < programHeaders; ++i) {
    const auto segment = At<ElfW(Phdr)>(bytes, header.e_phoff + i * sizeof(ElfW(Phdr)));
    if (!Within(bytes, segment.p_offset, segment.p_filesz)) return Layout::CutShort;
    if (segment.p_type == PT_LOAD) {
      loads = true;
      if ((segment.p_flags & PF_X) && header.e_entry >= segment.p_vaddr &&
          header.e_entry - segment.p_vaddr < segment.p_memsz)
        entryInCode = true;
    } else if (segment.p_type == PT_INTERP) {
      interpreter = segment.p_filesz > 0 && bytes[segment.p_offset + segment.p_filesz - 1] == '\0';
    } else if (segment.p_type == PT_DYNAMIC) {
      // A static position-independent executable has no interpreter; the linker marks it instead.
      for (std::uint64_t at = 0; at + sizeof(ElfW(Dyn)) <= segment.p_filesz; at += sizeof(ElfW(Dyn))) {
        const auto entry = At<ElfW(Dyn)>(bytes, segment.p_offset + at);
        if (entry.d_tag == DT_NULL) break;
        if (entry.d_tag == DT_FLAGS_1 && (entry.d_un.d_val & DF_1_PIE)) positionIndependent = true;
      }
    }
  }
  if (header.e_shoff != 0) {
    if (header.e_shentsize != sizeof(ElfW(Shdr)) || !Within(bytes, header.e_shoff, 1, sizeof(ElfW(Shdr))))
      return Layout::CutShort;
    // More sections than the header can count keep their number in the first one.
    const std::uint64_t sections =
        header.e_shnum != 0 ? header.e_shnum : At<ElfW(Shdr)>(bytes, header.e_shoff).sh_size;
    if (!Within(bytes, header.e_shoff, sections, sizeof(ElfW(Shdr)))) return Layout::CutShort;
    for (std::uint64_t i = 0; i < sections; ++i) {
      const auto section = At<ElfW(Shdr)>(bytes, header.e_shoff + i * sizeof(ElfW(Shdr)));
      if (section.sh_type != SHT_NOBITS && !Within(bytes, section.sh_offset, section.sh_size))
        return Layout::CutShort;
    }
  }
  if (!loads) return Layout::NoCode;
  if (header.e_type == ET_DYN && !interpreter && !positionIndependent) return Layout::Library;
  return entryInCode ? Layout::Program : Layout::NoCode;
}

}  // namespace

bool IsCompleteProgramForThisMachine(std::string_view bytes, const std::string& name, std::string& why) {
  const std::optional<ElfStart> elf = ReadElfStart(bytes);
  const std::optional<ElfStart> own = OwnElfStart();
  constexpr std::size_t kType = 16, kMachine = 18;
  if (!elf || !std::equal(elf->begin(), elf->begin() + SELFMAG, ELFMAG)) {
    why = name + " 不是可执行程序";
    return false;
  }
  if (!own || (*elf)[EI_CLASS] != (*own)[EI_CLASS] || (*elf)[EI_DATA] != (*own)[EI_DATA] ||
      Field16(*elf, kMachine) != Field16(*own, kMachine)) {
    why = name + " 不是本机可以运行的程序";
    return false;
  }
  if (const unsigned type = Field16(*elf, kType); type != ET_EXEC && type != ET_DYN) {
    why = name + " 不是可执行程序";
    return false;
  }
  switch (ExamineLayout(bytes)) {
    case Layout::Program:
      return true;
    case Layout::CutShort:
      why = name + " 不完整：文件在程序的内容结束之前就结束了";
      return false;
    case Layout::NoCode:
      why = name + " 不是可以运行的程序：其中没有可以执行的代码";
      return false;
    case Layout::Library:
      why = name + " 是共享库，不是可执行程序";
      return false;
  }
  return false;
}

bool InstallExecutable(const FileHandle& file, const std::filesystem::path& newFile,
                       const std::filesystem::path& target, const std::filesystem::path& backup,
                       std::string& why) {
  if (fchmod(file.fd(), 0755) != 0) {
    why = "无法设置 " + Describe(newFile, errno);
    return false;
  }
  // Checked before the backup, so that an install refused for it changes nothing.
  if (!NamesFile(newFile, file.fd())) {
    why = WhatBecameOf(newFile);
    return false;
  }
  struct stat present {};
  const bool hadTarget = lstat(target.c_str(), &present) == 0;
  if (hadTarget) {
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
    const int error = errno;
    if (hadTarget) unlink(backup.c_str());  // the old program stays where it was: no second name is left
    why = NamesFile(newFile, file.fd()) ? "无法替换 " + Describe(target, error) : WhatBecameOf(newFile);
    return false;
  }
  if (NamesFile(target, file.fd())) return true;
  // Another file took the new file's name after it was checked: it must not stay.
  why = newFile.string() + " 在检查之后被换成了另一个文件";
  const bool restored = hadTarget ? rename(backup.c_str(), target.c_str()) == 0 : unlink(target.c_str()) == 0;
  if (!restored) why += "，而且无法恢复原来的程序 " + Describe(target, errno);
  return false;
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
