/*
 * Turns sprite sheet property lists into frames that can be found by name. A sheet's text is
 * parsed, its picture is fetched from the texture cache, and each frame entry is read, checked
 * against the picture's size and stored under its name and aliases. A bad entry is skipped and
 * counted without losing the rest of the sheet. Lookups use only what is already stored and never
 * load a sheet, so the sheet must be added first.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/PropertyList.h"
#include "engine/render/TextureCache.h"

#include <cstdlib>
#include <vector>

namespace engine {

namespace {
// The numbers in a packer string such as "{{2,4},{30,40}}" or "{-1.5,2}", in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float value = std::strtof(p, &end);
            // A lone sign or dot leaves end at p; it is then stepped over like a brace or comma,
            // so the loop always advances. "{{2,4},{30,40}}" gives 2, 4, 30, 40.
            if (end != p) {
                numbers.push_back(value);
                p = end;
                continue;
            }
        }
        ++p;
    }
    return numbers;
}

std::optional<Rect> rectIn(const JsonValue& v) {
    auto n = numbersIn(v.asString());
    // A negative size is refused here; a negative origin passes and is caught by fitsTexture().
    if (n.size() != 4 || n[2] < 0 || n[3] < 0) return std::nullopt;
    return Rect(n[0], n[1], n[2], n[3]);
}

Vec2 pointIn(const JsonValue& v) {
    auto n = numbersIn(v.asString());
    // Anything but two numbers gives the default offset, so a bad offset does not cost the frame,
    // whereas a bad rect does.
    return n.size() == 2 ? Vec2(n[0], n[1]) : Vec2();
}

std::optional<Size> sizeIn(const JsonValue& v) {
    auto n = numbersIn(v.asString());
    if (n.size() != 2) return std::nullopt;
    return Size(n[0], n[1]);
}

struct FrameFields {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// Reads a frame dict of either layout: format 3 names its members "textureRect", "spriteOffset"...,
// formats 1 and 2 "frame", "offset"...
std::optional<FrameFields> readFrame(const JsonValue& dict) {
    // This one member picks the layout for all four fields; the two sets of names are not mixed
    // within a frame.
    bool format3 = dict.hasMember("textureRect");
    auto rect = rectIn(dict[format3 ? "textureRect" : "frame"]);
    if (!rect) return std::nullopt;
    FrameFields fields;
    fields.rect = *rect;
    fields.rotated = dict[format3 ? "textureRotated" : "rotated"].asBool();
    fields.offset = pointIn(dict[format3 ? "spriteOffset" : "offset"]);
    // Without a readable source size the frame counts as untrimmed, its original size being that
    // of its rect.
    fields.originalSize = sizeIn(dict[format3 ? "spriteSourceSize" : "sourceSize"]).value_or(rect->size);
    return fields;
}

// The region the frame occupies in the sheet lies inside the texture.
bool fitsTexture(const FrameFields& f, const Texture& texture) {
    // The rect keeps its unrotated size, so the sides swap for a turned frame: one of 30 by 40 at
    // (2,4) covers 40 by 30 in the sheet and needs a texture of at least 42 by 34.
    float w = f.rotated ? f.rect.size.height : f.rect.size.width;
    float h = f.rotated ? f.rect.size.width : f.rect.size.height;
    return f.rect.origin.x >= 0 && f.rect.origin.y >= 0 &&
           f.rect.origin.x + w <= float(texture.pixelsWide()) &&
           f.rect.origin.y + h <= float(texture.pixelsHigh());
}

std::string textureNameFor(const std::string& plistName, const JsonValue& metadata) {
    std::string directory;
    // The directory keeps its slash, since the picture's name is taken relative to the sheet:
    // "ui/a.plist" naming "b.png" gives "ui/b.png", and naming nothing gives "ui/a.png".
    if (auto slash = plistName.rfind('/'); slash != std::string::npos)
        directory = plistName.substr(0, slash + 1);
    std::string file = metadata["textureFileName"].asString();
    if (file.empty()) file = metadata["realTextureFileName"].asString();
    if (!file.empty()) return directory + file;
    auto dot = plistName.rfind('.');
    return (dot == std::string::npos ? plistName : plistName.substr(0, dot)) + ".png";
}
} // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    // The name is recorded before anything is read, so a sheet that fails is not tried or logged
    // again until removeAll().
    if (!m_loadedSheets.insert(plistName).second) return;
    if (!FileUtils::instance().isResourceName(plistName)) return;
    std::string text = FileUtils::instance().getStringFromFile(plistName);
    if (text.empty()) {
        reportMissingResource(plistName);
        return;
    }
    auto sheet = parsePropertyList(text);
    if (!sheet || !(*sheet)["frames"].isObject()) {
        logLine("sprite sheet " + plistName + " is malformed; no frames added");
        return;
    }
    // The frames keep the picture's name, not the picture: the sprites showing them hold it.
    const std::string textureName = textureNameFor(plistName, (*sheet)["metadata"]);
    // This handle keeps the picture alive while the frames are checked against its size;
    // afterwards the cache may let it go.
    RefPtr<Texture> texture = TextureCache::instance().addImage(textureName);
    if (!texture) return;

    const JsonValue& frames = (*sheet)["frames"];
    int skipped = 0;
    for (const auto& name : frames.memberNames()) {
        auto fields = readFrame(frames[name]);
        if (!fields || !fitsTexture(*fields, *texture)) {
            ++skipped;
            continue;
        }
        auto frame = SpriteFrame::ofCachedPicture(textureName, fields->rect, fields->rotated, fields->offset,
                                                  fields->originalSize, name);
        // A name already taken, even by another sheet, now gives this frame. Aliases share the
        // same frame object, whose name() stays the main one.
        m_frames[name] = frame;
        const JsonValue& aliases = frames[name]["aliases"];
        for (size_t i = 0; i < aliases.size(); ++i)
            m_frames[aliases[i].asString()] = frame;
    }
    if (skipped > 0)
        logLine("sprite sheet " + plistName + ": skipped " + std::to_string(skipped) +
                " unreadable frame(s) or frame(s) outside the texture");
}

RefPtr<SpriteFrame> SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto found = m_frames.find(name);
    return found == m_frames.end() ? RefPtr<SpriteFrame>() : found->second;
}

void SpriteFrameCache::addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name) {
    // The key is the name passed in, which may differ from the frame's own name().
    m_frames[name] = std::move(frame);
}

void SpriteFrameCache::removeAll() {
    // Both go together: if the sheet names stayed, adding a sheet again would return early and its
    // frames would stay missing.
    m_frames.clear();
    m_loadedSheets.clear();
}

} // namespace engine
