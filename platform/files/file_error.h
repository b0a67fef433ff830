// file_error.h: why a file operation failed, in words for the user.
#ifndef MORVANE_PLATFORM_FILES_FILE_ERROR_H
#define MORVANE_PLATFORM_FILES_FILE_ERROR_H

#include <string>

namespace morvane {

// The reason an errno value gives, in Chinese ("磁盘已满", "没有写入权限").
std::string FileErrorReason(int error);

}  // namespace morvane

#endif
