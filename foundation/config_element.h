#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/config_property.h"

namespace quorvel {

// One element of the configuration tree: a name, child elements in document
// order (names may repeat) and one text property per name. Owns both.
class config_element {
public:
    config_element() = default;
    explicit config_element(std::wstring element_name) : name(std::move(element_name)) {}
    // Children go first, then properties.
    virtual ~config_element();
    config_element(const config_element&) = delete;
    config_element& operator=(const config_element&) = delete;

    // Appends a new child with that name; other children are not looked at.
    config_element& add_child(const std::wstring& child_name);
    // The first child with exactly that name, or nullptr.
    config_element* find_child(const std::wstring& child_name);
    const config_element* find_child(const std::wstring& child_name) const;

    std::size_t child_count() const { return children.size(); }
    config_element& child_at(std::size_t index) { return *children[index]; }
    const config_element& child_at(std::size_t index) const { return *children[index]; }

    bool has_property(const std::wstring& property_name) const;
    config_property* find_property(const std::wstring& property_name);
    const config_property* find_property(const std::wstring& property_name) const;
    // The existing property, or a new empty one stored under that name.
    config_property& property(const std::wstring& property_name);

    void clear();
    // Becomes a deep copy of `other`: its name, properties and children.
    void copy_from(const config_element& other);

    std::wstring name;
    // Declared before `children` so that children are destroyed first.
    std::unordered_map<std::wstring, std::unique_ptr<config_property>> properties;
    std::vector<std::unique_ptr<config_element>> children;
};

} // namespace quorvel
