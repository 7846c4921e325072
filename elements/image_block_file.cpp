// How an image block and the image block list are written to and read from a project file.
#include "elements/blend_mask.h"
#include "elements/image_block.h"
#include "elements/image_block_list.h"
#include "foundation/config_element.h"
#include "foundation/path_property.h"

namespace quorvel {

namespace {

constexpr const wchar_t* block_type = L"image_block";
constexpr std::int32_t last_blend_scale = blend_scale_count - 1;
constexpr std::int32_t last_distance_scale = distance_scale_count - 1;

const wchar_t* const required_attributes[] = {
    L"filename",  L"placement_left", L"placement_right", L"placement_top",
    L"placement_bottom", L"mask_type", L"mask_scale",     L"distance_scale",
};

std::int32_t int_of(const config_element& element, const wchar_t* name)
{
    return element.find_property(name)->as_int();
}

} // namespace

void image_block::write_element(config_element& element) const
{
    element.property(L"type").set_string(block_type);
    store_path(element, L"filename", file);
    element.property(L"placement_left").set_int(left);
    element.property(L"placement_right").set_int(right);
    element.property(L"placement_top").set_int(top);
    element.property(L"placement_bottom").set_int(bottom);
    element.property(L"mask_type").set_int(mask_type);
    element.property(L"mask_scale").set_int(mask_scale);
    element.property(L"distance_scale").set_int(distance_scale);
    // Only a hidden picture says so: a file without the attribute reads as before.
    if (!visible)
        element.property(L"visible").set_bool(false);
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

    const std::wstring path = stored_path(element, L"filename");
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
    // Absent in every file written before pictures could be stored hidden.
    const config_property* shown = element.find_property(L"visible");
    visible = !shown || shown->as_bool();
    rebuild_cache();
    return true;
}

bool image_block_list::load(const config_element& root)
{
    const auto read_one = [](image_block& block, const config_element& element) { return block.read_element(element); };
    return load_elements(root, block_type, read_one);
}

} // namespace quorvel
