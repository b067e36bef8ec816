#pragma once

#include "engine/platform/ImageDecoder.h"

#include <memory>

/// The simulator never draws, so a PNG's pixels are never looked at: this decoder reads only a
/// PNG's size and hands back an image of that size without pixels (nodes lay out exactly as with
/// the real pixels; no time goes into inflating them nor memory into holding them, and a backend
/// uploads nothing of it). Anything that is not a PNG header goes to the decoder it wraps, and so
/// does writing.
class SizeOnlyImageDecoder : public engine::ImageDecoder {
public:
    explicit SizeOnlyImageDecoder(std::unique_ptr<engine::ImageDecoder> full) : m_full(std::move(full)) {}

    std::optional<engine::Image> decode(const std::vector<uint8_t>& fileBytes) override;
    bool savePng(const engine::Image& image, const std::string& path) override;

private:
    std::unique_ptr<engine::ImageDecoder> m_full;
};
