#pragma once

#include "engine/platform/AudioBackend.h"
#include "engine/platform/ImageDecoder.h"
#include "engine/platform/RenderBackend.h"
#include "engine/platform/TextRasterizer.h"

#include <memory>

namespace engine {

/// The seam between the engine and the machine: the backend the host installs. Without a
/// render or audio backend the engine still runs (nothing is drawn or heard).
class Platform {
public:
    static Platform& instance();

    void setImageDecoder(std::unique_ptr<ImageDecoder> d) { m_imageDecoder = std::move(d); }
    void setTextRasterizer(std::unique_ptr<TextRasterizer> t) { m_textRasterizer = std::move(t); }
    void setRenderBackend(std::unique_ptr<RenderBackend> r) { m_renderBackend = std::move(r); }
    void setAudioBackend(std::unique_ptr<AudioBackend> a) { m_audioBackend = std::move(a); }

    ImageDecoder* imageDecoder() const { return m_imageDecoder.get(); }
    TextRasterizer* textRasterizer() const { return m_textRasterizer.get(); }
    RenderBackend* renderBackend() const { return m_renderBackend.get(); }
    AudioBackend* audioBackend() const { return m_audioBackend.get(); }

private:
    std::unique_ptr<ImageDecoder> m_imageDecoder;
    std::unique_ptr<TextRasterizer> m_textRasterizer;
    std::unique_ptr<RenderBackend> m_renderBackend;
    std::unique_ptr<AudioBackend> m_audioBackend;
};

} // namespace engine
