#pragma once

#include "engine/render/SpriteFrame.h"

#include <map>
#include <set>
#include <string>

namespace engine {

/// Frames by name, filled from ".plist" sprite sheets (XML property lists, formats 2 and 3). A
/// sheet is read once; its frames name their picture in the texture cache rather than hold it.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    /// Loads a sheet once (its texture is the plist's "textureFileName", or the plist name with
    /// ".png"); a missing or malformed sheet adds nothing and logs one line.
    void addSpriteFramesWithFile(const std::string& plistName);
    /// The frame with the name, or empty.
    RefPtr<SpriteFrame> spriteFrameByName(const std::string& name) const;
    /// Registers a frame under a name, replacing an earlier one.
    void addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name);
    /// Forgets every frame and loaded sheet (tests).
    void removeAll();

private:
    std::map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::set<std::string> m_loadedSheets;
};

} // namespace engine
