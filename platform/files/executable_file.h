// executable_file.h: program files: whether a file is a program this
// machine can run, putting a new program file in place of an old one, and
// starting a program.
#ifndef MORVANE_PLATFORM_FILES_EXECUTABLE_FILE_H
#define MORVANE_PLATFORM_FILES_EXECUTABLE_FILE_H

#include <filesystem>
#include <string>
#include <vector>

namespace morvane {

// True when the file is an ELF executable (or position-independent
// executable) of the running program's class, byte order and machine.
// Otherwise false, and why says why in words for the user.
bool IsExecutableForThisMachine(const std::filesystem::path& file, std::string& why);

// Puts newFile in target's place with one rename, executable by everyone
// and writable by its owner. An existing target is kept as backup first
// (an earlier backup is replaced); when that fails nothing is changed.
bool InstallExecutable(const std::filesystem::path& newFile, const std::filesystem::path& target,
                       const std::filesystem::path& backup, std::string& why);

// Starts the program with the arguments and does not wait for it.
bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  std::string& why);

}  // namespace morvane

#endif
