/*
 * Checks how the text of a mount table becomes a list of drives and how a folder is matched to one
 * of them. The parser gets literal tables, so its results don't depend on the machine, while one
 * test reads the real system and asserts just what must hold anywhere: the root comes first and is
 * fixed. Matching works on a hand-made list and yields an index into it, or -1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/drive_list.h"

namespace quorvel::platform {
namespace {

std::vector<std::string> roots_of(const std::vector<drive>& drives)
{
    std::vector<std::string> roots;
    for (const drive& d : drives)
        roots.push_back(d.root);
    return roots;
}

TEST(drive_list, keeps_root_and_user_media_in_table_order)
{
    // Thirteen rows give seven drives. Dropped are proc, the tmpfs under /run/user, the repeated
    // stick, the row without a mount point, and /media and /mnt themselves. In the C++ literal
    // \\040 is the table's octal escape for a space.
    const std::string table =
        "proc /proc proc rw,relatime 0 0\n"
        "/dev/sda2 / ext4 rw 0 0\n"
        "/dev/sdb1 /media/anna/USB\\040STICK vfat rw 0 0\n"
        "tmpfs /run/user/1000 tmpfs rw 0 0\n"
        "/dev/sr0 /run/media/anna/DVD iso9660 ro 0 0\n"
        "server:/photos /mnt/photos nfs4 rw 0 0\n"
        "/dev/sdc1 /mnt/backup/ ext4 rw 0 0\n"
        "none /mnt/scratch tmpfs rw 0 0\n"
        "//nas/share /mnt/nas cifs rw 0 0\n"
        "/dev/sdb1 /media/anna/USB\\040STICK vfat rw 0 0\n"
        "bogus\n"
        "/dev/sdd1 /media ext4 rw 0 0\n"
        "/dev/sdd2 /mnt/ ext4 rw 0 0\n";
    const std::vector<drive> drives = drives_from_mount_table(table);
    const std::vector<drive> expected = {
        {"/", drive_type::fixed},
        {"/media/anna/USB STICK", drive_type::removable},
        {"/run/media/anna/DVD", drive_type::cd_rom},
        {"/mnt/photos", drive_type::remote},
        {"/mnt/backup", drive_type::fixed},
        {"/mnt/scratch", drive_type::ram_disk},
        {"/mnt/nas", drive_type::remote},
    };
    // Comparing roots first, fatally, also settles the length, so drives[i] below stays in range.
    ASSERT_EQ(roots_of(drives), roots_of(expected));
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(drives[i].type, expected[i].type) << expected[i].root;
}

TEST(drive_list, empty_table_still_offers_the_root)
{
    const std::vector<drive> drives = drives_from_mount_table("");
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_EQ(drives[0].root, "/");
    EXPECT_EQ(drives[0].type, drive_type::fixed);
}

TEST(drive_list, this_machine_lists_its_root_first)
{
    const std::vector<drive> drives = list_drives();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives[0].root, "/");
    EXPECT_EQ(drives[0].type, drive_type::fixed);
}

TEST(drive_list, folder_belongs_to_the_longest_matching_root)
{
    const std::vector<drive> drives = {
        {"/", drive_type::fixed},
        {"/media/usb", drive_type::removable},
        {"/media/usb/inner", drive_type::removable},
    };
    const struct {
        std::string folder;
        int index;
    } cases[] = {
        {"/home/anna/", 0},
        {"/", 0},
        {"/media/usb/", 1},
        {"/media/usb", 1},
        {"/media/usb/photos/", 1},
        {"/media/usb2/", 0},
        {"/media/usb/inner/a/", 2},
        {"relative/", -1},
        {"", -1},
    };
    // Matching goes by whole path components: /media/usb2/ begins with the characters of
    // /media/usb but belongs to /, index 0.
    for (const auto& c : cases)
        EXPECT_EQ(drive_index_for(drives, c.folder), c.index) << c.folder;
    EXPECT_EQ(drive_index_for({}, "/home/"), -1);
}

} // namespace
} // namespace quorvel::platform
