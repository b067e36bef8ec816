#pragma once

#include "engine/render/PreparedTextures.h"

#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace engine {

class Node;

/// The pictures of the pages a tap away, made ready while the page that leads to them shows and
/// held by it (PreparedTextures: decoded on threads, uploaded a few a frame within a budget), so
/// that the page opened next neither waits for a decode nor uploads in its first frame. Either
/// from the page's second frame on (its own pictures come first), for what its buttons open, or
/// from the press of a button until the frame after its touch ends, where the pages of all the
/// buttons together would not fit beside the page: the page that the release opens holds them
/// by then.
class PicturesAhead {
public:
    using Names = std::function<std::vector<std::string>()>;
    static constexpr double kBudgetMilliseconds = 2;

    /// From owner's second frame on, asks for the pictures that names gives then and makes them
    /// ready within the budget a frame; held until stop() or until this goes.
    void startAfterFirstFrame(Node& owner, Names names);
    /// The same for pictures known now.
    void startAfterFirstFrame(Node& owner, std::vector<std::string> names) {
        startAfterFirstFrame(owner, [names = std::move(names)] { return names; });
    }
    /// A button was pressed: asks for its page's pictures at once (they start decoding now), in
    /// place of those held, and makes them ready over the next frames. The same names again (a
    /// touch moving back onto the button) change nothing.
    void press(Node& owner, const std::vector<std::string>& names);
    /// The touch ended or left the button: the pictures are let go at the next frame's step,
    /// after the release's page has taken them.
    void release() { m_releasing = true; }
    /// Lets go of every picture now (the owner closes).
    void stop(Node& owner);

    const PreparedTextures& textures() const { return m_textures; }

    /// The names of several lists of pictures (arrays of names) in one.
    template <class... Lists> static std::vector<std::string> joined(const Lists&... lists) {
        std::vector<std::string> names;
        (names.insert(names.end(), std::begin(lists), std::end(lists)), ...);
        return names;
    }

private:
    /// Calls step each frame from now on, under the owner's timer.
    void every(Node& owner, std::function<void()> step);

    PreparedTextures m_textures;
    std::vector<std::string> m_pressed; ///< the names asked for by the press held
    bool m_releasing = false;
};

} // namespace engine
