#pragma once
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

// The picture files Moodwall reads and writes. Every list of formats (file dialogs,
// the file browser, loading, export) is made from this one table.
enum class picture_format { png, jpeg, targa, bmp };

struct picture_format_entry {
    picture_format format;
    const wchar_t* name;                     // "PNG", "JPEG", "Targa", "BMP"
    std::vector<const wchar_t*> extensions;  // lower case, without the "."
};

const std::vector<picture_format_entry>& picture_formats();

// The format named by an extension already upper-cased ("JPEG"); none for any other text.
std::optional<picture_format> format_from_extension(const std::wstring& extension);
// The format of a path by its extension in any letter case.
std::optional<picture_format> format_of_path(const std::wstring& path);
const wchar_t* format_name(picture_format format);

// "*.png;*.jpg;...;*.PNG;*.JPG;...": GTK matches patterns by letter case, so both are listed.
std::wstring picture_file_patterns();
// "Image Files (*.png, *.jpg, *.jpeg, *.tga, *.bmp)"
std::wstring picture_files_label();
// The Open Image dialog's filter: "Image Files|" and the patterns.
std::wstring open_picture_filter();
// The Export Image dialog's filter: the label with the list, "|" and the patterns, each
// with PDF added.
std::wstring export_picture_filter();
// ".png, .jpg, .jpeg, .tga, .bmp or .pdf": what an export writes.
std::wstring export_extensions_text();
// What an export's file name needs: "The file name must end in " and the extensions, .pdf last.
std::wstring export_extension_text();
// The extensions as a sentence names them: ".png, .jpg, .jpeg, .tga or .bmp".
std::wstring picture_extensions_text();
// What a file name needs to be read or written as a picture, without a full stop:
// "The file name must end in " and the extensions.
std::wstring wrong_extension_text();

} // namespace quorvel
