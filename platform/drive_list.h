#pragma once
#include <string>
#include <vector>

// The "drives" the file browser offers: the root folder and mounted media.
namespace quorvel::platform {

enum class drive_type { unknown, no_root_folder, removable, fixed, remote, cd_rom, ram_disk };

struct drive {
    std::string root;  // UTF-8 mount point, no final "/" except for "/" itself
    drive_type type = drive_type::unknown;
};

// "/" first, then the media mounted under /media, /mnt and /run/media, in the
// order of the mount table text (the format of /proc/self/mounts).
std::vector<drive> drives_from_mount_table(const std::string& table);

// The drives of this machine, from /proc/self/mounts or else /etc/mtab.
// A mount point that is no longer a folder is reported as no_root_folder.
std::vector<drive> list_drives();

// The drive whose root is the longest leading folder of `folder`; -1 when none is.
int drive_index_for(const std::vector<drive>& drives, const std::string& folder);

} // namespace quorvel::platform
