/*
 * Watches the running total of texture bytes let go, frame by frame, and runs the trim action once
 * enough has gone and releases have paused.
 */
#include "engine/scene/MemoryTrim.h"

#include "engine/platform/Platform.h"
#include "engine/platform/TextRasterizer.h"
#include "engine/render/Texture.h"

namespace engine {

MemoryTrim::MemoryTrim(Action trim) : m_trim(std::move(trim)), m_seen(Texture::bytesLetGo()) {}

void MemoryTrim::frameEnded() {
    const size_t letGo = Texture::bytesLetGo();
    if (letGo != m_seen) {
        m_due += letGo - m_seen;
        m_seen = letGo;
        m_quietFrames = 0;
        return;
    }
    // Quiet frames count only once enough is due: after 600 KiB let go in one frame, the tenth
    // quiet frame trims.
    if (m_due < kDueBytes || ++m_quietFrames < kQuietFrames) return;
    m_due = 0;
    m_quietFrames = 0;
    m_trim();
}

void MemoryTrim::reset() {
    m_seen = Texture::bytesLetGo();
    m_due = 0;
    m_quietFrames = 0;
}

void MemoryTrim::trimProcess() {
    if (TextRasterizer* text = Platform::instance().textRasterizer()) text->releaseMemory();
}

} // namespace engine
