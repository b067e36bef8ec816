/*
 * Moves queued texture requests through two stages under a time budget. A request is run, and its
 * texture is held and listed as decoding. A later step() uploads it once decoded, since each call
 * goes through its uploads before its requests.
 */
#include "engine/render/PreparedTextures.h"

#include "engine/platform/Platform.h"
#include "engine/platform/RenderBackend.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <chrono>

namespace engine {

void PreparedTextures::addImage(const std::string& name) {
    if (name.empty() || std::find(m_names.begin(), m_names.end(), name) != m_names.end()) return;
    m_names.push_back(name);
    add([name] { return TextureCache::instance().addImage(name); });
}

void PreparedTextures::add(Ask ask) { m_asks.push_back(std::move(ask)); }

void PreparedTextures::step(double budgetMilliseconds) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double, std::milli>(budgetMilliseconds);
    RenderBackend* backend = Platform::instance().renderBackend();
    bool worked = false;
    // Time counts only after one piece of work, so a budget of 0 still uploads or asks for one
    // texture if it can.
    auto spent = [&] { return worked && Clock::now() >= end; };
    // Uploads first, of what has decoded: the asks below start more decoding for later frames.
    for (auto it = m_decoding.begin(); it != m_decoding.end() && !spent();) {
        if (!(*it)->isDecoded()) {
            ++it;
            continue;
        }
        if (backend) backend->upload(**it);
        it = m_decoding.erase(it);
        worked = true;
    }
    while (!m_asks.empty() && !spent()) {
        RefPtr<Texture> texture = m_asks.front()();
        m_asks.pop_front();
        worked = true;
        // Two requests may yield the same texture; it is held and uploaded once.
        if (!texture || std::find(m_held.begin(), m_held.end(), texture) != m_held.end()) continue;
        m_held.push_back(texture);
        m_decoding.push_back(texture);
    }
}

} // namespace engine
