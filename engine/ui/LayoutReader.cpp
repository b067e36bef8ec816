/*
 * Builds a tree of widgets from a JSON layout. widgetFromJsonFile() finds and parses the file,
 * widgetFromJson() takes its "root" object, and buildWidget() calls itself for each nested child.
 * For every object, makeWidget() picks a maker by class name and reads that class's own members,
 * then buildWidget() sets the members common to all widgets and attach() hands children to their
 * parent. A member that is absent or of the wrong kind does not fail the layout: the helpers at
 * the top replace it with a fallback.
 */
#include "engine/ui/LayoutReader.h"

#include "engine/base/FileUtils.h"
#include "engine/base/JsonValue.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <climits>

namespace engine::ui {
namespace {

bool isNumber(const JsonValue& v) {
    return v.kind() == JsonValue::Kind::Int || v.kind() == JsonValue::Kind::Double;
}

float numberOr(const JsonValue& object, const char* key, float fallback) {
    // The kind is checked before the value is read, so a number written as a string, such as "12",
    // gives the fallback.
    const JsonValue& v = object[key];
    return isNumber(v) ? float(v.asDouble()) : fallback;
}

/// A number that fits an int, truncated; the fallback for anything else.
int intOr(const JsonValue& object, const char* key, int fallback) {
    const JsonValue& v = object[key];
    if (!isNumber(v)) return fallback;
    double x = v.asDouble();
    // The range is tested while the value is still a double, because converting one that does not
    // fit an int is undefined. 2.9 becomes 2; 3000000000 gives the fallback.
    return x >= double(INT_MIN) && x <= double(INT_MAX) ? int(x) : fallback;
}

bool boolOr(const JsonValue& object, const char* key, bool fallback) {
    const JsonValue& v = object[key];
    return v.kind() == JsonValue::Kind::Bool ? v.asBool() : fallback;
}

std::string stringOr(const JsonValue& object, const char* key, const std::string& fallback = {}) {
    const JsonValue& v = object[key];
    return v.kind() == JsonValue::Kind::String ? v.asString() : fallback;
}

// Clamped before the cast, which would not keep an out-of-range value at the nearest end: 300
// gives 255, -5 gives 0, and 127.9 is cut to 127.
uint8_t channel(double v) { return uint8_t(std::clamp(v, 0.0, 255.0)); }

/// [r, g, b] or, where alpha is allowed, [r, g, b, a]; anything else is absent.
std::optional<Color4B> colorOf(const JsonValue& object, const char* key, bool alphaAllowed) {
    const JsonValue& v = object[key];
    size_t n = v.isArray() ? v.size() : 0;
    // Anything but an array counts as length 0 and is turned down here too.
    if (n != 3 && !(alphaAllowed && n == 4)) return std::nullopt;
    // Alpha starts opaque, so [255, 0, 0] comes out as 255, 0, 0, 255.
    uint8_t c[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n; ++i) {
        // One entry that is not a number drops the whole colour rather than leaving it half read.
        if (!isNumber(v[i])) return std::nullopt;
        c[i] = channel(v[i].asDouble());
    }
    return Color4B{c[0], c[1], c[2], c[3]};
}

std::optional<Color3B> rgbOf(const JsonValue& object, const char* key) {
    // With alpha not allowed, an array of four is refused, not cut down to its first three.
    std::optional<Color4B> c = colorOf(object, key, false);
    if (!c) return std::nullopt;
    return Color3B{c->r, c->g, c->b};
}

/// "width" and "height" where given; the other side keeps its size.
void applySize(Widget& widget, const JsonValue& d) {
    // With neither side given, setSize() is not called at all and the widget keeps the size it was
    // made with. With only "width": 200 on a 100 by 50 widget, the result is 200 by 50. Negative
    // sides become 0.
    if (!isNumber(d["width"]) && !isNumber(d["height"])) return;
    Size size = widget.getSize();
    widget.setSize({std::max(0.0f, numberOr(d, "width", size.width)),
                    std::max(0.0f, numberOr(d, "height", size.height))});
}

void dressLayout(Layout& layout, const JsonValue& d) {
    applySize(layout, d);
    layout.setBackGroundImageScale9Enabled(boolOr(d, "scale9", false));
    layout.setBackGroundImage(stringOr(d, "backgroundImage"));
    // The fallback is the panel's present setting, so a class that starts out clipping goes on
    // doing so unless the file says otherwise.
    layout.setClippingEnabled(boolOr(d, "clip", layout.isClippingEnabled()));
    if (auto color = colorOf(d, "backgroundColor", true)) layout.setBackGroundColor(*color);
}

ScrollDirection directionOf(const std::string& name) {
    if (name == "horizontal") return ScrollDirection::Horizontal;
    if (name == "both") return ScrollDirection::Both;
    // A missing or unknown name lands here as well.
    return ScrollDirection::Vertical;
}

TextHAlign alignmentOf(const std::string& name) {
    if (name == "left") return TextHAlign::Left;
    if (name == "right") return TextHAlign::Right;
    return TextHAlign::Center;
}

RefPtr<Widget> makeButton(const JsonValue& d) {
    RefPtr<Button> button =
        Button::create(stringOr(d, "normal"), stringOr(d, "pressed"), stringOr(d, "disabled"));
    // The title setters create the title node, so each is called only when its member is usable. A
    // button whose object has none of them stays without a text node.
    if (d["title"].kind() == JsonValue::Kind::String) button->setTitleText(d["title"].asString());
    if (numberOr(d, "fontSize", 0) > 0) button->setTitleFontSize(numberOr(d, "fontSize", 0));
    if (d["fontName"].kind() == JsonValue::Kind::String) button->setTitleFontName(d["fontName"].asString());
    if (auto color = rgbOf(d, "titleColor")) button->setTitleColor(*color);
    return button;
}

RefPtr<Widget> makeImageView(const JsonValue& d) {
    RefPtr<ImageView> image = ImageView::create(stringOr(d, "image"));
    // Nine-slice must be switched on before the size is applied: without it an ImageView keeps its
    // picture's size.
    image->setScale9Enabled(boolOr(d, "scale9", false));
    applySize(*image, d);
    return image;
}

RefPtr<Widget> makeText(const JsonValue& d) {
    float size = numberOr(d, "fontSize", 24);
    // A font size of zero or less is replaced by 24, the same as a missing one.
    RefPtr<Text> text = Text::create(stringOr(d, "text"), stringOr(d, "fontName"), size > 0 ? size : 24);
    text->setTextAreaSize(
        {std::max(0.0f, numberOr(d, "areaWidth", 0)), std::max(0.0f, numberOr(d, "areaHeight", 0))});
    text->setTextHorizontalAlignment(alignmentOf(stringOr(d, "hAlign")));
    return text;
}

RefPtr<Widget> makeScrollView(const JsonValue& d) {
    RefPtr<ScrollView> scroll = ScrollView::create();
    dressLayout(*scroll, d);
    scroll->setInnerContainerSize({numberOr(d, "innerWidth", 0), numberOr(d, "innerHeight", 0)});
    scroll->setDirection(directionOf(stringOr(d, "direction")));
    scroll->setBounceEnabled(boolOr(d, "bounce", false));
    return scroll;
}

// One maker serves both Layout and PageView, which differ here only in the type created.
template <class T> RefPtr<Widget> makeLayout(const JsonValue& d) {
    RefPtr<T> layout = T::create();
    dressLayout(*layout, d);
    return layout;
}

RefPtr<Widget> makePlainWidget(const JsonValue& d) {
    RefPtr<Widget> widget = Widget::create();
    applySize(*widget, d);
    return widget;
}

/// The widget of the class named in "class" with its own members; a plain widget for any other.
RefPtr<Widget> makeWidget(const JsonValue& d) {
    static const std::pair<const char*, RefPtr<Widget> (*)(const JsonValue&)> makers[] = {
        {"Layout", makeLayout<Layout>}, {"Button", makeButton},
        {"ImageView", makeImageView},   {"Text", makeText},
        {"ScrollView", makeScrollView}, {"PageView", makeLayout<PageView>},
    };
    std::string name = stringOr(d, "class");
    // Names must match exactly, including case; a missing "class" is an empty name and ends in the
    // plain widget.
    for (auto& [className, make] : makers)
        if (name == className) return make(d);
    return makePlainWidget(d);
}

/// Scroll views take children into their inner container, page views take panels as pages.
void attach(Widget& parent, const RefPtr<Widget>& child, int zOrder) {
    if (auto* scroll = dynamic_cast<ScrollView*>(&parent)) return scroll->addChild(child.get(), zOrder);
    auto* pages = dynamic_cast<PageView*>(&parent);
    // Only a Layout, or a class derived from it, can become a page, and its zOrder is not used
    // then. Another kind of child falls through and is added to the page view as an ordinary one.
    if (RefPtr<Layout> page = refCast<Layout>(child); pages && page) return pages->addPage(page);
    parent.addChild(child.get(), zOrder);
}

RefPtr<Widget> buildWidget(const JsonValue& d) {
    // The class's own members come first, so that the anchor and touch fallbacks below can be read
    // from the finished widget.
    RefPtr<Widget> widget = makeWidget(d);
    widget->setTag(intOr(d, "tag", kNoTag));
    widget->setName(stringOr(d, "name"));
    widget->setPosition(numberOr(d, "x", 0), numberOr(d, "y", 0));
    Vec2 anchor = widget->getAnchorPoint();
    // Each axis falls back by itself: "anchorX": 1 on a panel anchored at (0, 0) gives (1, 0).
    widget->setAnchorPoint({numberOr(d, "anchorX", anchor.x), numberOr(d, "anchorY", anchor.y)});
    widget->setScaleX(numberOr(d, "scaleX", 1));
    widget->setScaleY(numberOr(d, "scaleY", 1));
    widget->setRotation(numberOr(d, "rotation", 0));
    widget->setVisible(boolOr(d, "visible", true));
    widget->setOpacity(channel(numberOr(d, "opacity", 255)));
    if (auto color = rgbOf(d, "color")) widget->setColor(*color);
    // A button has touch on from the start and keeps it unless the file turns it off.
    widget->setTouchEnabled(boolOr(d, "touchEnabled", widget->isTouchEnabled()));
    const JsonValue& children = d["children"];
    // Children are attached in array order, each with its own subtree already built. Entries that
    // are not objects are skipped, and zOrder is read from the child's object, as it belongs to
    // the attaching.
    for (size_t i = 0; children.isArray() && i < children.size(); ++i)
        if (children[i].isObject())
            attach(*widget, buildWidget(children[i]), intOr(children[i], "zOrder", 0));
    return widget;
}

} // namespace

RefPtr<Widget> LayoutReader::widgetFromJson(const JsonValue& document) {
    const JsonValue& root = document["root"];
    if (!root.isObject()) return nullptr;
    return buildWidget(root);
}

RefPtr<Widget> LayoutReader::widgetFromJsonFile(const std::string& name) {
    FileUtils& files = FileUtils::instance();
    // A name refused here gives null without a log line, unlike the failures below.
    if (!files.isResourceName(name)) return nullptr;
    std::string path = files.fullPathForFilename(name);
    if (!files.isFileExist(path)) {
        reportMissingResource(name);
        return nullptr;
    }
    std::optional<JsonValue> document = JsonValue::parse(files.getStringFromFile(path));
    if (!document) {
        logLine("layout " + name + ": not valid JSON");
        return nullptr;
    }
    // Valid JSON may still lack a "root" object, which is why this result is checked apart from
    // the parse.
    RefPtr<Widget> root = widgetFromJson(*document);
    if (!root) logLine("layout " + name + ": no root widget object");
    return root;
}

} // namespace engine::ui
