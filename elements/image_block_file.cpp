// How an image block and the image block list are written to and read from a project file.
#include "elements/image_block.h"
#include "elements/image_block_list.h"
#include "foundation/config_element.h"
#include "foundation/text_encoding.h"

namespace quorvel {

namespace {

constexpr const wchar_t* block_type = L"image_block";
constexpr std::int32_t last_blend_scale = 6;
constexpr std::int32_t last_distance_scale = 8;

const wchar_t* const required_attributes[] = {
    L"filename",  L"placement_left", L"placement_right", L"placement_top",
    L"placement_bottom", L"mask_type", L"mask_scale",     L"distance_scale",
};

std::int32_t int_of(const config_element& element, const wchar_t* name)
{
    return element.find_property(name)->as_int();
}

// A file name whose bytes are not all UTF-8 cannot be XML text as it is.
// "filename" then holds it as it is shown (valid text, which older builds
// read and report), and the optional "filename_bytes" its exact bytes, with
// controls, "%" and every byte from 0x7F up written as %XX.
constexpr const wchar_t* bytes_attribute = L"filename_bytes";

std::wstring escaped_bytes(const std::wstring& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::wstring out;
    for (const char c : path_to_bytes(path)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == '%' || byte >= 0x7F) {
            out += L'%';
            out += static_cast<wchar_t>(hex[byte >> 4]);
            out += static_cast<wchar_t>(hex[byte & 15]);
        } else {
            out += static_cast<wchar_t>(byte);
        }
    }
    return out;
}

int hex_digit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return -1;
}

// The path "filename_bytes" stands for; false when it is damaged.
bool unescaped_path(const std::wstring& text, std::wstring& path)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'%') {
            const int high = i + 2 < text.size() ? hex_digit(text[i + 1]) : -1;
            const int low = high >= 0 ? hex_digit(text[i + 2]) : -1;
            if (low < 0)
                return false;
            bytes += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (text[i] > 0 && text[i] < 0x7F) {
            bytes += static_cast<char>(text[i]);
        } else {
            return false;
        }
    }
    path = path_from_bytes(bytes);
    return true;
}

// The picture's path: the exact bytes when they are there and still name
// what "filename" shows (a hand edit of "filename" alone wins).
std::wstring stored_path(const config_element& element)
{
    const std::wstring shown = element.find_property(L"filename")->as_string();
    const config_property* bytes = element.find_property(bytes_attribute);
    std::wstring exact;
    if (bytes && unescaped_path(bytes->value, exact) && display_path(exact) == shown)
        return exact;
    return shown;
}

} // namespace

void image_block::write_element(config_element& element) const
{
    element.property(L"type").set_string(block_type);
    if (has_undecodable_bytes(file)) {
        element.property(L"filename").set_string(display_path(file));
        element.property(bytes_attribute).set_string(escaped_bytes(file));
    } else {
        element.property(L"filename").set_string(file);
    }
    element.property(L"placement_left").set_int(left);
    element.property(L"placement_right").set_int(right);
    element.property(L"placement_top").set_int(top);
    element.property(L"placement_bottom").set_int(bottom);
    element.property(L"mask_type").set_int(mask_type);
    element.property(L"mask_scale").set_int(mask_scale);
    element.property(L"distance_scale").set_int(distance_scale);
}

bool image_block::read_element(const config_element& element)
{
    const config_property* type = element.find_property(L"type");
    if (!type || type->value != block_type) {
        error = L"Invalid type.";
        return false;
    }
    for (const wchar_t* name : required_attributes) {
        if (!element.has_property(name)) {
            error = L"Missing required image block tags.";
            return false;
        }
    }

    const std::wstring path = stored_path(element);
    if (!load_file(path, 0, 0)) {
        error = L"Unable to load file: " + path + L".";
        return false;
    }

    left = int_of(element, L"placement_left");
    right = int_of(element, L"placement_right");
    top = int_of(element, L"placement_top");
    bottom = int_of(element, L"placement_bottom");
    mask_type = int_of(element, L"mask_type");
    mask_scale = int_of(element, L"mask_scale");
    if (mask_scale < 0 || mask_scale > last_blend_scale) {
        error = L"Invalid blending scale index: " + std::to_wstring(mask_scale) + L".";
        return false;
    }
    distance_scale = int_of(element, L"distance_scale");
    if (distance_scale < 0 || distance_scale > last_distance_scale) {
        error = L"Invalid distance scale index: " + std::to_wstring(distance_scale) + L".";
        return false;
    }
    // Visibility is not stored: a block read from a file is always shown.
    visible = true;
    rebuild_cache();
    return true;
}

bool image_block_list::load(const config_element& root)
{
    const auto read_one = [](image_block& block, const config_element& element) { return block.read_element(element); };
    return load_elements(root, block_type, read_one);
}

} // namespace quorvel
