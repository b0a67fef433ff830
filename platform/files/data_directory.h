// data_directory.h: where the program keeps its companion library, its
// database and its settings.
#ifndef MORVANE_PLATFORM_FILES_DATA_DIRECTORY_H
#define MORVANE_PLATFORM_FILES_DATA_DIRECTORY_H

#include <filesystem>

namespace morvane {

// The folder that holds the running program.
std::filesystem::path ProgramDirectory();

// MORVANE_HOME when it is set; else the program's own folder when it is
// writable (a build tree, a portable copy); else $XDG_DATA_HOME/Morvane
// (~/.local/share/Morvane). The folder is created when missing. Looked up on
// every call, so a test may point it elsewhere.
std::filesystem::path DataDirectory();

// 0 when a new file can be made in the folder, else the errno value that
// says why not (the probe file is removed at once).
int FolderWriteError(const std::filesystem::path& folder);

}  // namespace morvane

#endif
