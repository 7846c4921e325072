// How an image block and the image block list are written to and read from a project file.
#include <utility>

#include "elements/blend_mask.h"
#include "elements/image_block.h"
#include "elements/image_block_list.h"
#include "elements/missing_picture.h"
#include "elements/read_ahead_pictures.h"
#include "foundation/config_element.h"
#include "foundation/path_property.h"

namespace quorvel {

namespace {

constexpr const wchar_t* block_type = L"image_block";
constexpr std::int32_t last_blend_scale = blend_scale_count - 1;
constexpr std::int32_t last_distance_scale = distance_scale_count - 1;

// Checked as a set before any value is read. "visible" is left out because an element without it
// is still valid.
const wchar_t* const required_attributes[] = {
    L"filename",  L"placement_left", L"placement_right", L"placement_top",
    L"placement_bottom", L"mask_type", L"mask_scale",     L"distance_scale",
};

// Dereferences the lookup without a check, so the attribute must be known to exist; read_element
// makes sure of that with its pass over required_attributes.
std::int32_t int_of(const config_element& element, const wchar_t* name)
{
    return element.find_property(name)->as_int();
}

} // namespace

void image_block::write_element(config_element& element) const
{
    // A placeholder takes its own path, so that what was read with it is carried along instead of
    // being rebuilt from the fields here.
    if (missing_) {
        write_placeholder(element);
        return;
    }
    element.property(L"type").set_string(block_type);
    store_path(element, L"filename", file_);
    element.property(L"placement_left").set_int(left_);
    element.property(L"placement_right").set_int(right_);
    element.property(L"placement_top").set_int(top_);
    element.property(L"placement_bottom").set_int(bottom_);
    element.property(L"mask_type").set_int(mask_number(mask_type_));
    element.property(L"mask_scale").set_int(mask_scale_);
    element.property(L"distance_scale").set_int(distance_scale_);
    // Only a hidden picture says so: a file without the attribute reads as before.
    if (!visible_)
        element.property(L"visible").set_bool(false);
}

// The element as it was read, with the settings changed since written over it: an
// unchanged placeholder gives the very same element, attributes of newer builds included.
void image_block::write_placeholder(config_element& element) const
{
    // The list names the element; only its contents come from the one that was read.
    const std::wstring name = element.name;
    element.copy_from(missing_->element);
    element.name = name;
    const image_settings& then = missing_->settings;
    const std::pair<const wchar_t*, std::pair<std::int32_t, std::int32_t>> numbers[] = {
        {L"placement_left", {left_, then.left}},      {L"placement_right", {right_, then.right}},
        {L"placement_top", {top_, then.top}},         {L"placement_bottom", {bottom_, then.bottom}},
        {L"mask_type", {mask_number(mask_type_), mask_number(then.mask_type)}},  {L"mask_scale", {mask_scale_, then.mask_scale}},
        {L"distance_scale", {distance_scale_, then.distance_scale}},
    };
    // Each number is compared with its value when the block became a placeholder. Moved 40 to the
    // right, from 100..300 to 140..340, a block has placement_left and placement_right rewritten,
    // while top and bottom stay as they were read.
    for (const auto& [name, values] : numbers)
        if (values.first != values.second)
            element.property(name).set_int(values.first);
    // Showing the block again erases the attribute rather than storing true, since read_element
    // takes its absence as visible.
    if (visible_ != then.visible) {
        if (visible_)
            element.properties.erase(L"visible");
        else
            element.property(L"visible").set_bool(false);
    }
}

// Call it after read_element: the settings at this moment become the baseline that
// write_placeholder compares with, and they must match the element copied here.
void image_block::become_placeholder(const config_element& element)
{
    auto kept = std::make_shared<missing_picture>();
    kept->element.copy_from(element);
    kept->settings = settings();
    missing_ = std::move(kept);
    shown_ = display_picture();
    cache_.clear();
}

// Decodes into a local picture first, so a failure changes nothing but the error text.
bool image_block::load_picture(const std::wstring& path, const read_ahead_pictures* ahead)
{
    display_picture loaded;
    // The placement's sides go with the path because the reduction a picture is decoded at depends
    // on the size it is shown at.
    const picture_request request{path, picture_sides{width(), height()}};
    std::wstring reason;
    if (!(ahead ? ahead->picture_for(request, loaded, &reason)
                : read_ahead_pictures::read_one(request, loaded, picture_detail::shown, &reason))) {
        error_ = reason;
        return false;
    }
    file_ = path;
    // Ends the placeholder state, so the next write_element stores the current fields and no
    // longer the element kept from reading.
    missing_.reset();
    set_picture(std::move(loaded));
    return true;
}

// The type and the presence of attributes are checked before any setting changes. A scale index
// out of range is found only after the file and placement are set, so on false the caller must not
// rely on the block's settings.
bool image_block::read_element(const config_element& element)
{
    const config_property* type = element.find_property(L"type");
    if (!type || type->value != block_type) {
        error_ = L"Invalid type.";
        return false;
    }
    for (const wchar_t* name : required_attributes) {
        if (!element.has_property(name)) {
            error_ = L"Missing required image block tags.";
            return false;
        }
    }

    file_ = stored_path(element, L"filename");
    // The arguments go left, top, right, bottom, unlike the left, right, top, bottom order in
    // which write_element stores them.
    set_placement(int_of(element, L"placement_left"), int_of(element, L"placement_top"),
                  int_of(element, L"placement_right"), int_of(element, L"placement_bottom"));
    mask_type_ = mask_of_number(int_of(element, L"mask_type"));
    mask_scale_ = int_of(element, L"mask_scale");
    // The index picks an entry of a blend table, so a value outside 0..last_blend_scale is
    // refused, not clamped.
    if (mask_scale_ < 0 || mask_scale_ > last_blend_scale) {
        error_ = L"Invalid blending scale index: " + std::to_wstring(mask_scale_) + L".";
        return false;
    }
    distance_scale_ = int_of(element, L"distance_scale");
    if (distance_scale_ < 0 || distance_scale_ > last_distance_scale) {
        error_ = L"Invalid distance scale index: " + std::to_wstring(distance_scale_) + L".";
        return false;
    }
    // Absent in every file written before pictures could be stored hidden.
    const config_property* shown = element.find_property(L"visible");
    visible_ = !shown || shown->as_bool();
    return true;
}

bool image_block_list::load(const config_element& root)
{
    // Elements are selected by the same block_type string that write_element stores, so saved
    // blocks are found again.
    const auto read_one = [](image_block& block, const config_element& element) { return block.read_element(element); };
    return load_elements(root, block_type, read_one);
}

} // namespace quorvel
