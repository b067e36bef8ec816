#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Textures made ready ahead of the frame that first draws them: asked for (a picture decodes on
/// a thread of its own), then uploaded by the render backend once decoded, a few each frame
/// within a time budget, so that frame neither waits for a decode nor uploads. Each is held
/// until this object goes, so the cache cannot let it go meanwhile. For what a page will surely
/// draw soon (a stage list's battles); TextureCache::prepare is the guess at a page a tap away,
/// held by nobody and made only where it fits within the cache's limit.
class PreparedTextures {
public:
    /// Makes a texture: TextureCache's picture, a sheet's texture... Empty when there is none.
    using Ask = std::function<RefPtr<Texture>()>;

    /// Queues a picture resource by name; a name already queued is skipped.
    void addImage(const std::string& name);
    /// Queues what the function makes, asked for at a later step.
    void add(Ask ask);
    /// Asks for queued textures and uploads the decoded ones until the budget is spent (at least
    /// one of either while any is left); called once a frame.
    void step(double budgetMilliseconds);
    /// Nothing left to ask for or upload.
    bool done() const { return m_asks.empty() && m_decoding.empty(); }
    /// The textures asked for so far, uploaded or not.
    const std::vector<RefPtr<Texture>>& textures() const { return m_held; }

private:
    std::deque<Ask> m_asks;
    std::vector<std::string> m_names;        // queued by name
    std::vector<RefPtr<Texture>> m_decoding; // asked for, not yet uploaded
    std::vector<RefPtr<Texture>> m_held;
};

} // namespace engine
