#include "engine/scene/PicturesAhead.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {
const std::string kTimer = "picturesAhead";
}

void PicturesAhead::every(Node& owner, std::function<void()> step) {
    owner.schedule([step = std::move(step)](float) { step(); }, 0, kTimer);
}

void PicturesAhead::startAfterFirstFrame(Node& owner, Names names) {
    // A timer made in a frame's tap is called in that frame's update already: its first call is
    // the page's first frame, which does nothing.
    every(owner, [this, &owner, names = std::move(names), calls = 0]() mutable {
        if (++calls == 1) return;
        if (calls == 2)
            for (const std::string& name : names())
                m_textures.addImage(name);
        m_textures.step(kBudgetMilliseconds);
        if (m_textures.done()) owner.unschedule(kTimer);
    });
}

void PicturesAhead::press(Node& owner, const std::vector<std::string>& names) {
    m_releasing = false;
    if (names == m_pressed) return;
    m_pressed = names;
    m_textures = {};
    for (const std::string& name : names)
        m_textures.addImage(name);
    m_textures.step(kBudgetMilliseconds);
    every(owner, [this, &owner] {
        if (m_releasing) return stop(owner);
        m_textures.step(kBudgetMilliseconds);
    });
}

void PicturesAhead::stop(Node& owner) {
    owner.unschedule(kTimer);
    m_textures = {};
    m_pressed.clear();
    m_releasing = false;
}

} // namespace engine
