#pragma once
#include <string>
#include <vector>

namespace quorvel {

class board_document;
class board_fonts;

// A copy of a board being edited, kept in case the program ends before it is saved: the
// project as a save would write it, the path of its project file ("" for an untitled board)
// and which pictures are placeholders. Copies lie in one folder, one per running program,
// named after its process; never beside, nor over, the user's own file.
class recovery_copy {
public:
    // "$XDG_STATE_HOME/Moodwall/recovery/", else "~/.local/state/Moodwall/recovery/"; "" when
    // there is no home folder.
    static std::wstring default_folder();
    // The copy of the process `process` in `folder`.
    static std::wstring path_in(const std::wstring& folder, int process);
    // Copies in `folder` whose program is no longer running, in name order.
    static std::vector<std::wstring> abandoned(const std::wstring& folder);

    // Writes the copy to `file` (its folders made when missing), replacing the previous one
    // only once complete.
    static bool write(const board_document& board, const std::wstring& project_path, const std::wstring& file);
    // Reads a copy into `board` (swapped in only when all of it was read) and the path of its
    // project file. Placeholders come back as placeholders; a picture gone since is kept as
    // one too. On failure shows "Load Error" as opening a project does.
    static bool read(const std::wstring& file, const board_fonts& fonts, board_document& board,
                     std::wstring& project_path);
    static void remove(const std::wstring& file);
};

} // namespace quorvel
