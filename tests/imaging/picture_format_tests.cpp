/*
 * Checks which extensions and paths resolve to a picture format, and the exact wording of the
 * lists built from the supported extensions. The bare-extension lookup is strict about case and
 * spaces, whereas the path lookup tolerates both.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "imaging/picture_format.h"

namespace quorvel {
namespace {

TEST(picture_format, extensions_name_their_formats_exactly)
{
    struct {
        const wchar_t* extension;
        std::optional<picture_format> format;
    } cases[] = {
        {L"PNG", picture_format::png},    {L"JPG", picture_format::jpeg}, {L"JPEG", picture_format::jpeg},
        {L"TGA", picture_format::targa},  {L"BMP", picture_format::bmp},  {L"", std::nullopt},
        {L"png", std::nullopt},           {L"GIF", std::nullopt},         {L"TXT", std::nullopt},
        {L"JPE", std::nullopt},           {L"PNG ", std::nullopt},        {L"TARGA", std::nullopt},
    };
    // A failure prints the extension's length, which tells "PNG" (3) from "PNG " (4).
    for (const auto& c : cases)
        EXPECT_EQ(format_from_extension(c.extension), c.format) << std::wstring(c.extension).size();
    // Mixed case resolves here, although the bare lookup refuses "png".
    EXPECT_EQ(format_of_path(L"/a/Photo.Jpeg"), picture_format::jpeg);
    // A dot in a folder name must not count as the file's extension.
    EXPECT_EQ(format_of_path(L"/a.png/photo"), std::nullopt);
    EXPECT_EQ(format_of_path(L"  board.tga  "), picture_format::targa);
    EXPECT_STREQ(format_name(picture_format::targa), L"Targa");
}

TEST(picture_format, lists_for_people_and_dialogs_name_every_extension)
{
    // The lower-case patterns all precede the upper-case ones, so a new extension belongs in both
    // halves.
    const std::wstring patterns = L"*.png;*.jpg;*.jpeg;*.tga;*.bmp;*.PNG;*.JPG;*.JPEG;*.TGA;*.BMP";
    EXPECT_EQ(picture_file_patterns(), patterns);
    EXPECT_EQ(picture_files_label(), L"Image Files (*.png, *.jpg, *.jpeg, *.tga, *.bmp)");
    EXPECT_EQ(open_picture_filter(), L"Image Files|" + patterns);
    // PDF can be exported but not opened; it closes each half, so this is not the open list with a
    // suffix.
    EXPECT_EQ(export_picture_filter(), L"Image Files (*.png, *.jpg, *.jpeg, *.tga, *.bmp, *.pdf)|"
                                       L"*.png;*.jpg;*.jpeg;*.tga;*.bmp;*.pdf;*.PNG;*.JPG;*.JPEG;*.TGA;*.BMP;*.PDF");
    EXPECT_EQ(picture_extensions_text(), L".png, .jpg, .jpeg, .tga or .bmp");
    EXPECT_EQ(wrong_extension_text(), L"The file name must end in .png, .jpg, .jpeg, .tga or .bmp");
    EXPECT_EQ(export_extension_text(), L"The file name must end in .png, .jpg, .jpeg, .tga, .bmp or .pdf");
}

} // namespace
} // namespace quorvel
