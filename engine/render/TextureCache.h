#pragma once

#include "engine/render/Texture.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace engine {

/// Image files loaded once per name, shared by every node that shows them.
class TextureCache {
public:
    static TextureCache& instance();

    /// The texture of an image resource; empty (and one diagnostic line per name) when the
    /// file is missing or does not decode.
    RefPtr<Texture> addImage(const std::string& name);
    /// Forgets every texture and reported name (tests).
    void removeAll();

private:
    /// The pixels of an image file (a name or a path), or none.
    static std::optional<Image> decodeFile(const std::string& file);

    std::map<std::string, RefPtr<Texture>> m_textures;
    std::set<std::string> m_unavailable; ///< names already reported, not read again
};

} // namespace engine
