// executable_file.h: program files: whether a file is a whole program this
// machine can run, putting a new program file in place of an old one, and
// starting a program.
#ifndef MORVANE_PLATFORM_FILES_EXECUTABLE_FILE_H
#define MORVANE_PLATFORM_FILES_EXECUTABLE_FILE_H

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_bytes.h"

namespace morvane {

// True when the bytes are a whole ELF executable (or position-independent
// executable) of the running program's class, byte order and machine: the
// header and its program and section tables lie within the bytes, so do
// the segments they describe, and the entry lies in a segment that holds
// code. A shared library, an object file, a file cut short or a header
// with nothing behind it is none. Otherwise false, and why says why in
// words for the user, naming the file as name.
bool IsCompleteProgramForThisMachine(std::string_view bytes, const std::string& name, std::string& why);

// Puts the file open as `file`, found at newFile, in target's place with one
// rename, executable by everyone and writable by its owner. An existing
// target is kept as backup first (an earlier backup is replaced); when that
// fails nothing is changed. When newFile no longer names that file (it was
// deleted, or a folder or another file has its name), nothing is changed
// and why says what became of newFile; when the rename fails, the backup
// made for it is removed again. Should another file take newFile's name
// after the check, the old program is put back (the backup becomes the
// target again) and false returned: the target is only ever the file
// behind the descriptor.
bool InstallExecutable(const FileHandle& file, const std::filesystem::path& newFile,
                       const std::filesystem::path& target, const std::filesystem::path& backup,
                       std::string& why);

// Starts the program with the arguments and does not wait for it.
bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  std::string& why);

}  // namespace morvane

#endif
