#include "foundation/config_element.h"

#include <algorithm>
#include <tinyxml.h>

#include "foundation/text_encoding.h"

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

void config_element::read_xml(const TiXmlElement& element)
{
    name = from_utf8(element.ValueStr());
    for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next())
        properties[from_utf8(a->NameTStr())] = std::make_unique<config_property>(from_utf8(a->ValueStr()));
    for (const TiXmlElement* e = element.FirstChildElement(); e; e = e->NextSiblingElement())
        add_child(std::wstring()).read_xml(*e);
}

void config_element::write_xml(TiXmlElement& element) const
{
    // Sorted, so that an unchanged tree always gives the same file.
    std::vector<const std::wstring*> names;
    names.reserve(properties.size());
    for (const auto& entry : properties)
        names.push_back(&entry.first);
    std::sort(names.begin(), names.end(), [](const std::wstring* a, const std::wstring* b) { return *a < *b; });
    for (const std::wstring* property_name : names)
        element.SetAttribute(to_utf8(*property_name), to_utf8(properties.at(*property_name)->value));

    for (const auto& child : children) {
        auto* xml_child = new TiXmlElement(to_utf8(child->name));
        element.LinkEndChild(xml_child);
        child->write_xml(*xml_child);
    }
}

} // namespace quorvel
