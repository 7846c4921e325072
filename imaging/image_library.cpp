#include "imaging/image_library.h"

#include <FreeImage.h>

#include "foundation/text_encoding.h"

namespace quorvel {

namespace {

std::string library_message;

void keep_message(FREE_IMAGE_FORMAT, const char* message)
{
    library_message = message ? message : "";
}

} // namespace

void image_library::start()
{
    FreeImage_Initialise(FALSE);
    FreeImage_SetOutputMessage(keep_message);
}

void image_library::stop()
{
    FreeImage_DeInitialise();
}

std::wstring image_library::last_message()
{
    return from_utf8(library_message);
}

} // namespace quorvel
