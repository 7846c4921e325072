#include "panels/file_panel_icons.h"

#include <wx/bitmap.h>
#include <wx/imaglist.h>

namespace quorvel {

namespace {

// A framed landscape: grey frame, white cloud on a cyan sky, a green tree,
// olive and grey ground.
const char* const picture_xpm[] = {
    "16 16 8 1",
    "  c None",
    ". c #808080",
    "w c #FFFFFF",
    "c c #00FFFF",
    "g c #008000",
    "o c #808000",
    "s c #C0C0C0",
    "k c #000000",
    "                ",
    " .............. ",
    " .cccccccccccc.k",
    " .cccccccgcccc.k",
    " .ccwwwccgggcc.k",
    " .cwwwwwgggggc.k",
    " .ccwwwccgggcc.k",
    " .cccccccgggcc.k",
    " .cccccccckccc.k",
    " .oooooooookoo.k",
    " .oosssoooooss.k",
    " .ssssooooosss.k",
    " .ssssssssssss.k",
    " .............. ",
    "  kkkkkkkkkkkkkk",
    "                ",
};

// A yellow folder with a grey outline.
const char* const folder_xpm[] = {
    "16 16 4 1",
    "  c None",
    ". c #808080",
    "y c #FFFF00",
    "o c #808000",
    "                ",
    "                ",
    "  .....         ",
    " .yyyyy.        ",
    " .yyyyyy....... ",
    " .yyyyyyyyyyyy. ",
    " .yyyyyyyyyyyy. ",
    " .yyyyyyyyyyyy. ",
    " .yyyyyyyyyyyy. ",
    " .yyyyyyyyyyyy. ",
    " .yyyyyyyyyyyy. ",
    " .yyyyyyyyyyyy. ",
    " .oooooooooooo. ",
    " .............. ",
    "                ",
    "                ",
};

} // namespace

wxImageList* make_file_panel_icons()
{
    auto* icons = new wxImageList(16, 16, true, 2);
    icons->Add(wxBitmap(picture_xpm));
    icons->Add(wxBitmap(folder_xpm));
    return icons;
}

} // namespace quorvel
