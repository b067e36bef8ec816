/*
 * Turns XML property list text into a JsonValue tree. parsePropertyList has pugixml parse the
 * text, picks the top value element and hands it to readElement, which recurses through dicts and
 * arrays. An empty result from a nested value is passed straight up, so one unreadable element
 * rejects the whole document instead of leaving a partial tree.
 */
#include "engine/render/PropertyList.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
constexpr int kMaxDepth = 64;

std::optional<JsonValue> readElement(const pugi::xml_node& node, int depth) {
    // The top element has depth 1, so 64 nested levels are read and a 65th fails the parse; this
    // bounds the recursion.
    if (depth > kMaxDepth) return std::nullopt;
    std::string_view kind = node.name();
    if (kind == "dict") {
        JsonValue object = JsonValue::object();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element || std::strcmp(child.name(), "key") != 0) continue;
            pugi::xml_node value = child.next_sibling();
            while (value && value.type() != pugi::node_element)
                value = value.next_sibling();
            // A key with no element after it fails the parse.
            if (!value) return std::nullopt;
            auto parsed = readElement(value, depth + 1);
            if (!parsed) return std::nullopt;
            object.set(child.text().get(), std::move(*parsed));
            // Continue from the value, so the loop's next_sibling() steps to what follows the
            // pair.
            child = value;
        }
        return object;
    }
    if (kind == "array") {
        JsonValue array = JsonValue::array();
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            auto parsed = readElement(child, depth + 1);
            if (!parsed) return std::nullopt;
            array.append(std::move(*parsed));
        }
        return array;
    }
    if (kind == "string" || kind == "data" || kind == "date")
        return JsonValue(std::string(node.text().get()));
    // Text without a leading number reads as 0, and one out of range is clamped to the nearest
    // limit.
    if (kind == "integer") return JsonValue(int64_t(std::strtoll(node.text().get(), nullptr, 10)));
    if (kind == "real") return JsonValue(std::strtod(node.text().get(), nullptr));
    if (kind == "true") return JsonValue(true);
    if (kind == "false") return JsonValue(false);
    return std::nullopt;
}
} // namespace

std::optional<JsonValue> parsePropertyList(std::string_view xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) return std::nullopt;
    pugi::xml_node root = document.child("plist");
    // Without a plist wrapper the document element is itself the value, so a bare dict is accepted
    // too.
    pugi::xml_node top =
        root ? root.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; })
             : document.document_element();
    if (!top) return std::nullopt;
    return readElement(top, 1);
}

} // namespace engine
