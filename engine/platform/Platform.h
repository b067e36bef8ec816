#pragma once

#include "engine/platform/AudioBackend.h"
#include "engine/platform/ImageDecoder.h"
#include "engine/platform/PurchaseFlow.h"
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
    /// Without one, no purchase can be made.
    void setPurchaseFlow(std::unique_ptr<PurchaseFlow> p) { m_purchaseFlow = std::move(p); }

    ImageDecoder* imageDecoder() const { return m_imageDecoder.get(); }
    TextRasterizer* textRasterizer() const { return m_textRasterizer.get(); }
    RenderBackend* renderBackend() const { return m_renderBackend.get(); }
    AudioBackend* audioBackend() const { return m_audioBackend.get(); }
    PurchaseFlow* purchaseFlow() const { return m_purchaseFlow.get(); }

private:
    std::unique_ptr<ImageDecoder> m_imageDecoder;
    std::unique_ptr<TextRasterizer> m_textRasterizer;
    std::unique_ptr<RenderBackend> m_renderBackend;
    std::unique_ptr<AudioBackend> m_audioBackend;
    std::unique_ptr<PurchaseFlow> m_purchaseFlow;
};

} // namespace engine
