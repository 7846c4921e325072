// moodwall-font-bake: renders a TrueType or OpenType font into a GFONT bitmap font.
#include <iostream>
#include <string>
#include <vector>

#include "tools/gfont_bake/bake_options.h"
#include "tools/gfont_bake/font_baker.h"
#include "tools/gfont_bake/gfont_writer.h"

int main(int argc, char** argv)
{
    using namespace quorvel;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    bake_options options;
    std::string error;
    // Wrong arguments exit with 2 and a failed bake or write with 1, so a calling script can tell
    // them apart.
    if (!parse_bake_options(arguments, options, error)) {
        std::cerr << "moodwall-font-bake: " << error << "\n\n" << bake_usage();
        return 2;
    }
    if (options.help) {
        std::cout << bake_usage();
        return 0;
    }
    if (options.version) {
        std::cout << "moodwall-font-bake " MW_VERSION "\n";
        return 0;
    }
    font_baker baker;
    std::vector<baked_size> sizes;
    // bake_all() runs only after open() succeeded, and error() explains whichever of the two
    // failed. Every size is baked before the output is created, so a font that cannot be baked
    // leaves an existing output file as it was.
    if (!baker.open(options.font_path) || !baker.bake_all(options.sizes, sizes)) {
        std::cerr << "moodwall-font-bake: " << baker.error() << "\n";
        return 1;
    }
    if (!write_gfont(options.output_path, sizes, error)) {
        std::cerr << "moodwall-font-bake: " << error << "\n";
        return 1;
    }
    return 0;
}
