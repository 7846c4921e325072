#pragma once
// A path longer than the system takes in one call (PATH_MAX, 4096 bytes) still names a
// file: a project kept deep enough has one. These take such a path a stretch at a time,
// through the folders on the way; a shorter path goes to the system as it is.
#include <dirent.h>
#include <string>
#include <sys/stat.h>

namespace quorvel::platform {

// As open(2), stat(2) (links followed) and opendir(3); -1 or null with errno set.
int open_path(const std::string& path, int flags);
int stat_path(const std::string& path, struct stat& info);
DIR* open_folder(const std::string& path);

} // namespace quorvel::platform
