#include <cstdlib>
#include <cstring>
#include <mutex>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "foundation/config_xml.h"
#include "foundation/text_encoding.h"

namespace quorvel {

namespace {

// Only references are decoded: white space and line ends inside values stay
// as written, as the files have always been read; no comment, declaration
// or other node is kept.
constexpr unsigned parse_options = pugi::parse_escapes;

// pugixml's own tree takes at most 64 bytes per element and 40 per
// attribute, so this is more than a file within the item limit needs, and
// a file of nothing but "<a/>" stops here instead of taking gigabytes.
constexpr std::size_t parse_memory_budget = std::size_t(32) << 20;

// pugixml takes its memory through these; during one of our parses the
// thread's budget applies, otherwise there is none.
thread_local std::size_t budget_left = SIZE_MAX;
constexpr std::size_t header = alignof(std::max_align_t);

void* allocate_within_budget(std::size_t size)
{
    // Neither the header added nor the budget taken may wrap around.
    if (size > SIZE_MAX - header || (budget_left != SIZE_MAX && (budget_left < header || size > budget_left - header)))
        return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(size + header));
    if (!block)
        return nullptr;
    std::memcpy(block, &size, sizeof size);
    if (budget_left != SIZE_MAX)
        budget_left -= size + header;
    return block + header;
}

void release_within_budget(void* pointer)
{
    if (!pointer)
        return;
    auto* block = static_cast<unsigned char*>(pointer) - header;
    std::size_t size;
    std::memcpy(&size, block, sizeof size);
    if (budget_left != SIZE_MAX)
        budget_left += size + header;
    std::free(block);
}

// Sets the budget for the parses of this scope.
class parse_budget {
public:
    parse_budget()
    {
        static std::once_flag installed;
        std::call_once(installed, [] {
            pugi::set_memory_management_functions(allocate_within_budget, release_within_budget);
        });
        budget_left = parse_memory_budget;
    }
    ~parse_budget() { budget_left = SIZE_MAX; }
    parse_budget(const parse_budget&) = delete;
    parse_budget& operator=(const parse_budget&) = delete;
};

std::wstring too_deep()
{
    return L"elements nested more than " + std::to_wstring(config_depth_limit) + L" deep";
}

std::wstring too_many_attributes()
{
    return L"more than " + std::to_wstring(config_attribute_limit) + L" attributes in one element";
}

std::wstring too_many_items()
{
    return L"more than " + std::to_wstring(config_item_limit) + L" elements and attributes";
}

// One element's name and attributes; false on a repeated attribute or a limit.
bool read_element(const pugi::xml_node& node, config_element& element, std::size_t& items, std::wstring& refusal)
{
    element.name = from_utf8(node.name());
    int count = 0;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        if (++count > config_attribute_limit) {
            refusal = too_many_attributes();
            return false;
        }
        if (++items > config_item_limit) {
            refusal = too_many_items();
            return false;
        }
        auto& slot = element.properties[from_utf8(a.name())];
        if (slot)
            return false;   // not well-formed
        slot = std::make_unique<config_property>(from_utf8(a.value()));
    }
    return true;
}

} // namespace

bool read_config_xml(std::string& text, config_element& root, std::wstring& refusal)
{
    refusal.clear();
    pugi::xml_document document;
    {
        parse_budget budget;
        const pugi::xml_parse_result parsed =
            document.load_buffer_inplace(text.data(), text.size(), parse_options, pugi::encoding_utf8);
        if (parsed.status == pugi::status_out_of_memory)
            refusal = too_many_items();
        if (!parsed)
            return false;
    }
    const auto is_element = [](const pugi::xml_node& n) { return n.type() == pugi::node_element; };
    const pugi::xml_node top = document.find_child(is_element);
    if (!top)
        return false;
    // XML has one top element; a file with two is two files run together or damaged.
    for (pugi::xml_node other = top.next_sibling(); other; other = other.next_sibling())
        if (is_element(other)) {
            refusal = L"more than one top element";
            return false;
        }

    // Read into a tree of our own first, so that a failure leaves `root` alone;
    // walked without recursion, however deep the file.
    config_element read;
    struct step {
        pugi::xml_node node;
        config_element* element;
        int depth;
    };
    std::vector<step> pending{{top, &read, 1}};
    std::size_t items = 1;
    while (!pending.empty()) {
        const step at = pending.back();
        pending.pop_back();
        if (at.depth > config_depth_limit) {
            refusal = too_deep();
            return false;
        }
        if (!read_element(at.node, *at.element, items, refusal))
            return false;
        // Each child gets its place now; the stack only decides when it is filled.
        for (pugi::xml_node child = at.node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            if (++items > config_item_limit) {
                refusal = too_many_items();
                return false;
            }
            pending.push_back({child, &at.element->add_child(std::wstring()), at.depth + 1});
        }
    }
    root.name = read.name;
    for (auto& entry : read.properties)
        root.properties[entry.first] = std::move(entry.second);
    for (auto& child : read.children)
        root.children.push_back(std::move(child));
    return true;
}

} // namespace quorvel
