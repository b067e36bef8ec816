/*
 * Turns a line of key=value terms into a selector and finds the visible node drawn last that
 * satisfies it. Keys and quoting are checked once, while parsing, so matching has no error path
 * and only compares strings. The search walks the tree in drawing order and lets each later hit
 * replace the earlier one; the result points into the caller's tree, or is null.
 */
#include "hosts/desktop/NodeSelector.h"

#include "engine/scene/Node.h"
#include "hosts/desktop/NodeClassName.h"

#include <algorithm>
#include <array>

namespace {

// A key added here also needs its own branch in valueOf, whose last return treats whatever is left
// as text.
constexpr std::array<const char*, 5> kKeys = {"class", "tag", "name", "image", "text"};

std::string valueOf(const engine::Node& node, const std::string& key) {
    if (key == "class") return nodeClassName(node);
    // Tags compare as decimal text: tag=7 matches tag 7, tag=07 does not.
    if (key == "tag") return std::to_string(node.getTag());
    if (key == "name") return node.getName();
    if (key == "image") return node.displayedImage();
    return node.displayedText().value_or("");
}

// Walks in drawing order: children below z 0 draw before their parent, the others after it.
void collectTopMost(engine::Node& node, const NodeSelector& selector,
                    const std::function<bool(const engine::Node&)>& accept, engine::Node*& found) {
    // Leaves out the whole subtree, even children that are visible themselves.
    if (!node.isVisible()) return;
    const auto& children = node.getChildren();
    auto child = children.begin();
    // Relies on children being sorted by z, as it stops at the first one at 0 or above.
    for (; child != children.end() && (*child)->getZOrder() < 0; ++child)
        collectTopMost(**child, selector, accept, found);
    if (selector.matches(node) && (!accept || accept(node))) found = &node;
    for (; child != children.end(); ++child)
        collectTopMost(**child, selector, accept, found);
}

} // namespace

std::optional<NodeSelector> NodeSelector::parse(const std::string& text, std::string& error) {
    NodeSelector s;
    s.m_text = text;
    size_t i = 0;
    while (true) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        if (i >= text.size()) break;
        const size_t eq = text.find('=', i);
        const size_t space = text.find(' ', i);
        // An equals sign beyond the next space belongs to a later term: in "foo tag=3" it is at 7,
        // the space at 3, so foo is refused. With no space left, npos exceeds any position.
        if (eq == std::string::npos || eq > space) {
            error = "selector term " + text.substr(i, space - i) + " is not key=value";
            return std::nullopt;
        }
        std::string key = text.substr(i, eq - i);
        if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) {
            error = "selector key " + key + " is not one of class, tag, name, image, text";
            return std::nullopt;
        }
        std::string value;
        i = eq + 1;
        if (i < text.size() && text[i] == '"') {
            const size_t close = text.find('"', i + 1);
            if (close == std::string::npos) {
                error = "selector value of " + key + " lacks its closing quote";
                return std::nullopt;
            }
            // For text="OK now", i is 5 and close 12, giving six characters from 6.
            value = text.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const size_t end = std::min(text.find(' ', i), text.size());
            value = text.substr(i, end - i);
            i = end;
        }
        s.m_terms.emplace_back(std::move(key), std::move(value));
    }
    // all_of over no terms is true, so an empty selector would match every node.
    if (s.m_terms.empty()) {
        error = "tapnode needs at least one key=value term";
        return std::nullopt;
    }
    return s;
}

bool NodeSelector::matches(const engine::Node& node) const {
    return std::all_of(m_terms.begin(), m_terms.end(),
                       [&](const auto& term) { return valueOf(node, term.first) == term.second; });
}

engine::Node* NodeSelector::findTopMost(engine::Node& root,
                                        const std::function<bool(const engine::Node&)>& accept) const {
    engine::Node* found = nullptr;
    collectTopMost(root, *this, accept, found);
    return found;
}
