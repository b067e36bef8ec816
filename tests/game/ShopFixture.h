#pragma once

#include "tests/game/GameFixture.h"
#include "tests/game/NodeQueries.h"

#include "engine/scene/MenuItemImage.h"

#include <string>
#include <vector>

/// A running 640 x 960 scene for the shop and handbook pages.
class ShopFixture : public SceneFixture {
protected:
    /// A touch on the node's centre, through the dispatcher as a player's finger.
    void tap(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        tapAt(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    /// The menu item on the page with the normal image and the tag.
    static engine::MenuItemImage* item(engine::Node* page, const std::string& image, int tag) {
        for (auto* candidate : nodesOf<engine::MenuItemImage>(page))
            if (candidate->getNormalImage()->getTextureName() == image && candidate->getTag() == tag)
                return candidate;
        ADD_FAILURE() << "no " << image << " tagged " << tag;
        return nullptr;
    }

    /// The texts of the fading notices on the page.
    static std::vector<std::string> notices(engine::Node* page) {
        std::vector<std::string> found;
        for (const auto& child : page->getChildren())
            if (child->getZOrder() == 100 && child->displayedText()) found.push_back(*child->displayedText());
        return found;
    }
};
