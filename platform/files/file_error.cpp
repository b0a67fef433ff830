/*
 * Maps errno values to short Chinese reasons for the user, with values that mean the same to the
 * user sharing one text.
 */
#include "file_error.h"

#include <cerrno>
#include <cstring>

namespace morvane {

std::string FileErrorReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "没有读写权限";
    case EROFS:
      return "文件系统是只读的";
    case ENOSPC:
    case EDQUOT:
      return "磁盘已满";
    case EISDIR:
      return "该名称是一个文件夹";
    case ENOENT:
      return "文件或文件夹不存在";
    case ENOTDIR:
      return "路径中有一段不是文件夹";
    case ELOOP:
      return "该名称是一个符号链接";
    case EEXIST:
      return "该名称已被占用";
    // EAGAIN is worded for OpenFileHolding, which sets it when the file it wrote no longer checks
    // out on the second open.
    case EAGAIN:
      return "文件在检查时被其他程序改动";
    case ENXIO:
      return "该名称是一个无法打开的特殊文件";
    case ENODEV:
      return "设备不存在";
    case EMFILE:
      return "本程序打开的文件太多";
    case ENFILE:
      return "系统打开的文件太多";
    default:
      // The system's own words, in English, can still be looked up.
      return "系统错误 " + std::to_string(error) + "：" + std::strerror(error);
  }
}

}  // namespace morvane
