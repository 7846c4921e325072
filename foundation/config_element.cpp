/*
 * Looks up, creates, clears and deep-copies the nodes of a configuration tree. Children and
 * properties sit behind unique_ptr, so a pointer or reference handed out stays valid while the
 * vector or map grows, and ends when its node is removed or cleared.
 */
#include "foundation/config_element.h"

namespace quorvel {

config_element::~config_element()
{
    clear();
}

config_element& config_element::add_child(const std::wstring& child_name)
{
    children.push_back(std::make_unique<config_element>(child_name));
    return *children.back();
}

config_element* config_element::find_child(const std::wstring& child_name)
{
    for (auto& child : children)
        if (child->name == child_name)
            return child.get();
    return nullptr;
}

const config_element* config_element::find_child(const std::wstring& child_name) const
{
    // The non-const overload only reads, so the cast lets both share one search.
    return const_cast<config_element*>(this)->find_child(child_name);
}

bool config_element::has_property(const std::wstring& property_name) const
{
    return properties.count(property_name) != 0;
}

config_property* config_element::find_property(const std::wstring& property_name)
{
    auto found = properties.find(property_name);
    return found == properties.end() ? nullptr : found->second.get();
}

const config_property* config_element::find_property(const std::wstring& property_name) const
{
    return const_cast<config_element*>(this)->find_property(property_name);
}

config_property& config_element::property(const std::wstring& property_name)
{
    // operator[] leaves a null pointer under a new name; it is filled here because copy_from
    // dereferences each stored property.
    auto& slot = properties[property_name];
    if (!slot)
        slot = std::make_unique<config_property>();
    return *slot;
}

void config_element::clear()
{
    children.clear();
    properties.clear();
}

void config_element::copy_from(const config_element& other)
{
    // Copying an element onto itself would otherwise clear the source before it is read.
    if (&other == this)
        return;
    clear();
    name = other.name;
    for (const auto& [property_name, property] : other.properties)
        properties.emplace(property_name, std::make_unique<config_property>(property->value));
    // Recurses once per level, and appending in turn keeps the document order.
    for (const auto& child : other.children)
        add_child(child->name).copy_from(*child);
}

} // namespace quorvel
