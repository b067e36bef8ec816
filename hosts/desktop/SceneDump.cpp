/*
 * Builds the JSON picture of the running game and writes it to a file. The capture reads the
 * shared director, audio engine and notification centre, takes the post times from the
 * NotificationTimes passed in, and describes the running scene through nodeTree. That function
 * calls itself for the children, so one call covers a whole subtree, hidden nodes included.
 * Coordinates and times are rounded on the way in, so that dumps can be compared as text.
 */
#include "hosts/desktop/SceneDump.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "hosts/desktop/NodeClassName.h"
#include "hosts/desktop/NotificationTimes.h"

#include <cmath>

namespace SceneDump {

using engine::JsonValue;

namespace {

// Three decimals keep the dump readable (320, not 319.99998) and exact enough to compare.
JsonValue number(float v) { return std::round(double(v) * 1000) / 1000; }

// Frames of 1/60 s add up in binary fractions: microseconds keep 0.5, not 0.5000000260770321.
JsonValue seconds(double t) { return std::round(t * 1e6) / 1e6; }

// Both values are rounded by number: pair(320, 479.9999f) gives [320, 480].
JsonValue pair(float a, float b) { return JsonValue::array().append(number(a)).append(number(b)); }

} // namespace

engine::JsonValue nodeTree(const engine::Node& node) {
    const engine::Rect box = node.worldBoundingBox();
    const engine::Color3B color = node.getColor();
    const std::string image = node.displayedImage();
    const std::optional<std::string> text = node.displayedText();
    JsonValue children = JsonValue::array();
    for (const auto& child : node.getChildren())
        children.append(nodeTree(*child));

    JsonValue n = JsonValue::object();
    n.set("class", nodeClassName(node));
    n.set("tag", node.getTag());
    n.set("name", node.getName());
    n.set("z", node.getZOrder());
    n.set("x", number(node.getPositionX()));
    n.set("y", number(node.getPositionY()));
    n.set("box", JsonValue::array()
                     .append(number(box.origin.x))
                     .append(number(box.origin.y))
                     .append(number(box.size.width))
                     .append(number(box.size.height)));
    n.set("scale", pair(node.getScaleX(), node.getScaleY()));
    n.set("rotation", number(node.getRotation()));
    n.set("visible", node.isVisible());
    n.set("opacity", int(node.getOpacity()));
    // No image or no text gives a default JsonValue. A text that is present but empty stays a
    // string, so the two cases remain distinct in the dump.
    n.set("image", image.empty() ? JsonValue() : JsonValue(image));
    n.set("text", text ? JsonValue(*text) : JsonValue());
    n.set("color", JsonValue::array().append(int(color.r)).append(int(color.g)).append(int(color.b)));
    n.set("fontSize", number(node.displayedFontSize()));
    // Moving hands over the finished subtree; a copy here would be repeated at each level of the
    // recursion.
    n.set("children", std::move(children));
    return n;
}

JsonValue capture(const NotificationTimes& times) {
    engine::Director& director = engine::Director::instance();
    const engine::AudioEngine& audio = engine::AudioEngine::instance();
    JsonValue sounds = JsonValue::array();
    // Only effects are listed from the history; the music entry below tells what is playing now.
    for (const auto& played : audio.history())
        if (played.kind == engine::AudioEngine::Played::Kind::Effect)
            sounds.append(JsonValue::array().append(played.file).append(seconds(played.time)));
    JsonValue notifications = JsonValue::array();
    const auto& posts = engine::NotificationCenter::instance().history();
    // The index ties a post to its time, so posts must be walked in the order of the record.
    // timeOf gives 0 for an index past the last stamped one.
    for (size_t i = 0; i < posts.size(); ++i)
        notifications.append(JsonValue::array()
                                 .append(posts[i].name)
                                 .append(posts[i].object ? JsonValue(*posts[i].object) : JsonValue())
                                 .append(seconds(times.timeOf(i))));
    JsonValue missing = JsonValue::array();
    for (const std::string& name : engine::missingResources())
        missing.append(name);
    const engine::Size frame = director.getFrameSize(), design = director.getWinSize();
    const engine::Scene* scene = director.getRunningScene();

    JsonValue d = JsonValue::object();
    d.set("frame", int64_t(director.getFrameCount()));
    // Post stamps come from this same clock and get the same rounding, so a post stamped at the
    // current time shows exactly this value.
    d.set("time", seconds(director.getTotalTime()));
    d.set("frameSize", pair(frame.width, frame.height));
    d.set("designSize", pair(design.width, design.height));
    d.set("music", audio.isBackgroundMusicPlaying() ? JsonValue(audio.currentMusic()) : JsonValue());
    d.set("sounds", std::move(sounds));
    d.set("notifications", std::move(notifications));
    d.set("missing", std::move(missing));
    // Without a running scene the dump still succeeds, with a default JsonValue in place of the
    // tree.
    d.set("scene", scene ? nodeTree(*scene) : JsonValue());
    return d;
}

// The text is complete in memory before the file call, whose result goes straight back to the
// caller.
bool write(const std::string& path, const NotificationTimes& times) {
    return engine::FileUtils::instance().writeFileAtomically(path, capture(times).toCompactString() + "\n");
}

} // namespace SceneDump
