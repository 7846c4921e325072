// How a text block and the text block list are written to and read from a project file.
#include "elements/text_block.h"
#include "elements/text_block_list.h"
#include "foundation/config_element.h"
#include "imaging/gfont.h"

namespace quorvel {

namespace {

// Saved as the type, compared on reading and used by the list to pick its children, so changing it
// makes existing files' blocks unreadable.
constexpr const wchar_t* block_type = L"text_block";

// Everything write_element stores besides the type. read_element refuses an element lacking one of
// these, so a name it reads through value_of must be listed here too.
const wchar_t* const required_attributes[] = {
    L"x",      L"y",      L"text",   L"visible",      L"font",  L"font_size",
    L"font_r", L"font_g", L"font_b", L"transparency", L"shadow",
};

// A missing name would give a null pointer here, so callers check presence first.
const config_property& value_of(const config_element& element, const wchar_t* name)
{
    return *element.find_property(name);
}

} // namespace

// The font goes out by name, not by pointer, and read_element finds it again in the font table
// under that name.
void text_block::write_element(config_element& element) const
{
    element.property(L"type").set_string(block_type);
    element.property(L"x").set_int(x);
    element.property(L"y").set_int(y);
    element.property(L"text").set_string(text);
    element.property(L"visible").set_bool(visible);
    element.property(L"font").set_string(font_name);
    element.property(L"font_size").set_int(font_size);
    element.property(L"font_r").set_float(colour.red);
    element.property(L"font_g").set_float(colour.green);
    element.property(L"font_b").set_float(colour.blue);
    element.property(L"transparency").set_float(transparency);
    element.property(L"shadow").set_int(shadow);
}

// The checks come before the first assignment to a setting, so a refused element changes nothing
// in the block but `error`.
bool text_block::read_element(const config_element& element,
                              const std::map<std::wstring, std::unique_ptr<gfont>>& font_table)
{
    const config_property* type = element.find_property(L"type");
    if (!type || type->value != block_type) {
        error = L"Invalid type.";
        return false;
    }
    for (const wchar_t* name : required_attributes) {
        if (!element.has_property(name)) {
            error = L"Missing required text block tags.";
            return false;
        }
    }
    const std::wstring name = value_of(element, L"font").as_string();
    const auto entry = font_table.find(name);
    if (entry == font_table.end() || !entry->second) {
        error = L"Invalid font.";
        return false;
    }

    // setup centres the text on the point it gets, while the file holds the finished anchor. It is
    // therefore called with zeros to store the font, and the position is assigned afterwards;
    // sending the saved x and y through it would shift the block.
    setup(entry->second.get(), name, 0, 0, 0, std::wstring());
    x = value_of(element, L"x").as_int();
    y = value_of(element, L"y").as_int();
    text = value_of(element, L"text").as_string();
    visible = value_of(element, L"visible").as_bool();
    font_size = value_of(element, L"font_size").as_int();
    colour.red = value_of(element, L"font_r").as_float();
    colour.green = value_of(element, L"font_g").as_float();
    colour.blue = value_of(element, L"font_b").as_float();
    colour.alpha = 1.0f;
    transparency = value_of(element, L"transparency").as_float();
    shadow = value_of(element, L"shadow").as_int();
    return true;
}

bool text_block_list::load(const config_element& root,
                           const std::map<std::wstring, std::unique_ptr<gfont>>& font_table)
{
    // Binds the font table, since load_elements hands over only the block and its element.
    const auto read_one = [&font_table](text_block& block, const config_element& element) {
        return block.read_element(element, font_table);
    };
    return load_elements(root, block_type, read_one);
}

} // namespace quorvel
