#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

/// Picks nodes by exact terms key=value over class, tag, name, image and text; every term must
/// match. A value may be written in double quotes to hold spaces: text="OK now".
class NodeSelector {
public:
    /// Parses the terms; on a bad one, empty and error says why.
    static std::optional<NodeSelector> parse(const std::string& text, std::string& error);

    bool matches(const engine::Node& node) const;
    /// The visible node drawn last (top-most) among root and its visible descendants that
    /// match; null for none.
    engine::Node* findTopMost(engine::Node& root) const { return findTopMost(root, {}); }
    /// The same among the nodes that accept also takes (every node when it is empty).
    engine::Node* findTopMost(engine::Node& root,
                              const std::function<bool(const engine::Node&)>& accept) const;
    /// The terms as written, for messages.
    const std::string& text() const { return m_text; }

private:
    std::vector<std::pair<std::string, std::string>> m_terms;
    std::string m_text;
};
