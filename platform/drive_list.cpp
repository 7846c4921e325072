/*
 * Builds the list of drives from mount table text and finds which drive a folder belongs to. Each
 * table line is split into fields, its mount point unescaped and trimmed, then filtered, checked
 * for duplicates and classified. That parsing never touches the file system; the step that reads
 * the real table afterwards checks each root on disk. The index returned by the lookup is a
 * position in the list passed in, so it holds only for that list.
 */
#include "platform/drive_list.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/file_queries.h"

namespace quorvel::platform {

namespace {

// The mount table writes space, tab, newline and backslash as \ooo.
std::string unescape_octal(const std::string& text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Three characters must remain after the backslash. "My\040Disk" becomes "My Disk", while
        // a backslash without three octal digits is copied as it stands.
        if (text[i] == '\\' && i + 3 < text.size()) {
            const std::string digits = text.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string::npos) {
                result += static_cast<char>(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

bool starts_with(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Only folders below these are user media; the rest (/proc, /sys, /dev, snaps,
// container plumbing) would clutter the box.
bool is_media_mount(const std::string& point)
{
    // The prefixes end in a slash and something must follow, so /mnt itself is not listed but
    // /mnt/data is.
    for (const char* prefix : {"/media/", "/mnt/", "/run/media/"})
        if (starts_with(point, prefix) && point.size() > std::string(prefix).size())
            return true;
    return false;
}

drive_type type_of(const std::string& point, const std::string& fs_type)
{
    static const std::set<std::string> remote = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs",
                                                 "fuse.sshfs", "9p", "afs", "davfs", "fuse.rclone"};
    // The file system type is asked before the mount point, so an nfs share under /mnt is remote,
    // not fixed. Only types not named here are judged by location.
    if (remote.count(fs_type))
        return drive_type::remote;
    if (fs_type == "iso9660" || fs_type == "udf")
        return drive_type::cd_rom;
    if (fs_type == "tmpfs" || fs_type == "ramfs")
        return drive_type::ram_disk;
    if (starts_with(point, "/mnt/"))
        return drive_type::fixed;
    return drive_type::removable;
}

std::string read_text(const char* path)
{
    std::ifstream in(path);
    if (!in)
        return std::string();
    std::ostringstream text;
    // Read through to the end, because files under /proc report a size of 0.
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::vector<drive> drives_from_mount_table(const std::string& table)
{
    std::vector<drive> drives{{"/", drive_type::fixed}};
    std::set<std::string> seen{"/"};
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, point, fs_type;
        if (!(fields >> device >> point >> fs_type))
            continue;
        // Unescaping has to wait until the line is split, or a space in a folder name would break
        // the point into two fields.
        point = unescape_octal(point);
        // Trimmed before the duplicate check, so that /media/usb/ and /media/usb count as one.
        while (point.size() > 1 && point.back() == '/')
            point.pop_back();
        // A point mounted twice (or over itself) is one drive.
        if (!is_media_mount(point) || !seen.insert(point).second)
            continue;
        drives.push_back({point, type_of(point, fs_type)});
    }
    return drives;
}

std::vector<drive> list_drives()
{
    std::string table = read_text("/proc/self/mounts");
    // An unreadable table and an empty one look alike here, and both lead to the second source.
    if (table.empty())
        table = read_text("/etc/mtab");
    std::vector<drive> drives = drives_from_mount_table(table);
    // The drive stays in the list and only loses the type taken from the table.
    for (drive& d : drives)
        if (kind_of(d.root) != entry_kind::directory)
            d.type = drive_type::no_root_folder;
    return drives;
}

int drive_index_for(const std::vector<drive>& drives, const std::string& folder)
{
    int best = -1;
    std::size_t best_length = 0;
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const std::string& root = drives[i].root;
        if (root.empty() || !starts_with(folder, root))
            continue;
        // /media/usb must not claim /media/usb2: the root has to end at a separator.
        const bool whole_folder = root.back() == '/' || folder.size() == root.size() || folder[root.size()] == '/';
        // The longest root wins: for /media/usb/a both "/" and /media/usb match, and the second is
        // chosen. Between equal roots the earlier one stays.
        if (whole_folder && (best < 0 || root.size() > best_length)) {
            best = int(i);
            best_length = root.size();
        }
    }
    return best;
}

} // namespace quorvel::platform
