/*
 * Feeds JSON to LayoutReader and inspects the widgets that come out. Most cases parse a literal
 * through read, while the file cases write into the writable path and load by bare name. Between
 * them they fix three rules: a well-formed description becomes a matching widget tree, a member of
 * the wrong type leaves that widget's default in place, and a file without a usable root object
 * gives null and a single log line.
 */
#include "engine/ui/LayoutReader.h"
#include "engine/base/JsonValue.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/engine/UiFixture.h"

#include <fstream>

using namespace engine;
using namespace engine::ui;

namespace {

class LayoutReaderTest : public UiFixture {
protected:
    // Invalid JSON records a failure and returns null. EXPECT is used because ASSERT can't appear
    // in a function that returns a value, so callers that dereference the result at once must pass
    // valid JSON.
    static RefPtr<Widget> read(const std::string& json) {
        std::optional<JsonValue> document = JsonValue::parse(json);
        EXPECT_TRUE(document) << json;
        return document ? LayoutReader::widgetFromJson(*document) : nullptr;
    }

    static void writeFile(const std::string& name, const std::string& text) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a reader opens it.
        std::ofstream(FileUtils::instance().getWritablePath() + name) << text;
    }

    /// The widget file loads to nothing and logs exactly one line.
    static void expectEmptyWithOneLine(const std::string& name) {
        // Log output is taken from stdout, so only the load itself stands between starting and
        // ending the capture; the newlines in it are then counted.
        testing::internal::CaptureStdout();
        RefPtr<Widget> root = LayoutReader::widgetFromJsonFile(name);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(root) << name;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << name << ": " << out;
    }
};

TEST_F(LayoutReaderTest, BuildsTheWidgetTree) {
    // The pictures have to exist before the tree is read, since the button and the image view take
    // their sizes from them.
    makeImage("city.png", 80, 60);
    makeImage("flag.png", 20, 30);
    // Tags are unique across the whole tree, because the checks find nested widgets from the top
    // by tag alone.
    RefPtr<Widget> root = read(R"({"version": 1, "root": {
        "class": "Layout", "tag": 300, "name": "map", "width": 1024, "height": 1024, "clip": true,
        "backgroundColor": [10, 20, 30, 128],
        "children": [
          {"class": "Button", "tag": 1, "x": 100, "y": 200, "normal": "city.png", "title": "延安府",
           "fontSize": 32, "titleColor": [255, 0, 0], "zOrder": 2},
          {"class": "Widget", "tag": 2, "x": 300, "y": 400, "width": 90, "height": 70, "touchEnabled": true,
           "children": [{"class": "ImageView", "tag": 21, "image": "flag.png", "anchorX": 0, "anchorY": 1,
                         "scaleX": 2, "rotation": 90, "visible": false, "opacity": 128}]},
          {"class": "Text", "tag": 3, "text": "简介", "fontName": "Arial", "fontSize": 48, "areaWidth": 540,
           "areaHeight": 300, "hAlign": "left", "color": [255, 255, 0]},
          {"class": "ScrollView", "tag": 4, "width": 640, "height": 600, "innerWidth": 640, "innerHeight": 1920,
           "direction": "both", "bounce": true, "children": [{"class": "Widget", "tag": 41, "y": 1900}]},
          {"class": "PageView", "tag": 5, "width": 640, "height": 960,
           "children": [{"class": "Layout", "tag": 51}, {"class": "Layout", "tag": 52}]}
        ]}})");
    ASSERT_TRUE(root);
    auto* map = dynamic_cast<Layout*>(root.get());
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getTag(), 300);
    EXPECT_EQ(map->getName(), "map");
    EXPECT_EQ(map->getSize(), Size(1024, 1024));
    // No anchor is given in the JSON: a Layout defaults to its lower left corner, while the button
    // below defaults to its centre.
    EXPECT_EQ(map->getAnchorPoint(), Vec2(0, 0));
    EXPECT_TRUE(map->isClippingEnabled());
    EXPECT_FALSE(map->isTouchEnabled());

    auto* city = dynamic_cast<Button*>(seekWidgetByTag(map, 1));
    ASSERT_TRUE(city);
    EXPECT_EQ(city->getPosition(), Vec2(100, 200));
    EXPECT_EQ(city->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The button's JSON has no width or height, so this is the size of city.png.
    EXPECT_EQ(city->getSize(), Size(80, 60));
    EXPECT_EQ(city->getTitleText(), "延安府");
    EXPECT_EQ(city->getTitleFontSize(), 32);
    EXPECT_EQ(city->getTitleColor(), kRed);
    EXPECT_EQ(city->getZOrder(), 2);
    EXPECT_TRUE(city->isTouchEnabled()) << "buttons take touches by default";

    Widget* plain = seekWidgetByTag(map, 2);
    ASSERT_TRUE(plain);
    // Compares the exact dynamic type; a dynamic_cast to Widget would succeed for a Button or
    // Layout as well.
    EXPECT_EQ(typeid(*plain), typeid(Widget));
    EXPECT_EQ(plain->getSize(), Size(90, 70));
    EXPECT_TRUE(plain->isTouchEnabled());

    auto* flag = dynamic_cast<ImageView*>(seekWidgetByTag(map, 21));
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->getWidgetParent(), plain);
    EXPECT_EQ(flag->getTextureFile(), "flag.png");
    // Size is kept apart from scale: with scaleX 2 it still reads 20, not 40. The y scale, absent
    // from the JSON, stays 1.
    EXPECT_EQ(flag->getSize(), Size(20, 30));
    EXPECT_EQ(flag->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(flag->getScaleX(), 2);
    EXPECT_EQ(flag->getScaleY(), 1);
    EXPECT_EQ(flag->getRotation(), 90);
    EXPECT_FALSE(flag->isVisible());
    EXPECT_EQ(flag->getOpacity(), 128);

    auto* text = dynamic_cast<Text*>(seekWidgetByTag(map, 3));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getString(), "简介");
    EXPECT_EQ(text->getFontName(), "Arial");
    EXPECT_EQ(text->getFontSize(), 48);
    // The text area, areaWidth by areaHeight, becomes the widget's size instead of the measured
    // extent of the string.
    EXPECT_EQ(text->getSize(), Size(540, 300));
    EXPECT_EQ(text->getColor(), kYellow);

    auto* scroll = dynamic_cast<ScrollView*>(seekWidgetByTag(map, 4));
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->getDirection(), ScrollDirection::Both);
    EXPECT_TRUE(scroll->isBounceEnabled());
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(640, 1920));
    // Children of a scroll view are attached to its inner container, the part that is 1920 high,
    // and the search by tag still reaches them there.
    EXPECT_EQ(seekWidgetByTag(map, 41)->getParent(), scroll->getInnerContainer());

    auto* pages = dynamic_cast<PageView*>(seekWidgetByTag(map, 5));
    ASSERT_TRUE(pages);
    // Asserted rather than expected, since the next lines index the second page.
    ASSERT_EQ(pages->getPages().size(), 2u);
    EXPECT_EQ(pages->getPages()[1]->getTag(), 52);
    // The page states no size of its own and gets that of the page view.
    EXPECT_EQ(pages->getPages()[1]->getSize(), Size(640, 960));
}

TEST_F(LayoutReaderTest, MembersOfTheWrongTypeReadAsDefaults) {
    // Nothing is converted between types: "7" is no tag, 0 does not hide the widget and 1 does not
    // turn clipping on. A colour with two entries counts as wrong too, and so does a children
    // member that is an object instead of an array.
    RefPtr<Widget> root = read(R"({"root": {"class": "Layout", "tag": "7", "name": 5, "x": "1", "y": null,
        "width": [1], "anchorX": true, "scaleX": "2", "visible": 0, "opacity": "half", "color": [1, 2],
        "touchEnabled": "yes", "clip": 1, "backgroundColor": "red", "children": {"class": "Button"},
        "zOrder": "top"}})");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getTag(), kNoTag);
    EXPECT_EQ(root->getName(), "");
    EXPECT_EQ(root->getPosition(), Vec2(0, 0));
    EXPECT_EQ(root->getSize(), Size(0, 0));
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(root->getScaleX(), 1);
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(root->getOpacity(), 255);
    EXPECT_EQ(root->getColor(), kWhite);
    EXPECT_FALSE(root->isTouchEnabled());
    EXPECT_FALSE(dynamic_cast<Layout&>(*root).isClippingEnabled());
    EXPECT_EQ(root->getChildrenCount(), 0u);

    struct Case {
        const char* json;
        const char* what;
    };
    // In each case the root ends up as a plain Widget, whether its class is a number, an unknown
    // name or absent. Its centre anchor tells it from a Layout, which would give (0, 0).
    const Case odd[] = {
        {R"({"root": {"class": 3, "tag": 1e12}})", "class and tag of the wrong kind"},
        {R"({"root": {"class": "Sprite", "tag": 1.9}})", "unknown class"},
        {R"({"root": {"children": [1, "x", null, {"tag": 2}]}})", "children that are not objects"},
    };
    for (const Case& c : odd) {
        RefPtr<Widget> w = read(c.json);
        ASSERT_TRUE(w) << c.what;
        EXPECT_EQ(typeid(*w), typeid(Widget)) << c.what;
        EXPECT_EQ(w->getAnchorPoint(), Vec2(0.5f, 0.5f)) << c.what;
    }
    // 1e12 is beyond the int maximum of 2147483647, so the tag counts as missing. A fraction in
    // range is cut, not rounded: 1.9 gives 1.
    EXPECT_EQ(read(R"({"root": {"tag": 1e12}})")->getTag(), kNoTag) << "out of int range";
    EXPECT_EQ(read(R"({"root": {"tag": 1.9}})")->getTag(), 1);
    // The bare number is skipped without stopping the loop, so the object after it still becomes a
    // child.
    EXPECT_EQ(read(R"({"root": {"children": [1, {"tag": 2}]}})")->getChildrenCount(), 1u);

    // A null touchEnabled leaves the button's own default, which is on, whereas the Layout above
    // stayed off. With no usable picture the size is zero.
    RefPtr<Widget> button = read(R"({"root": {"class": "Button", "normal": 3, "title": 4, "fontSize": -2,
                                              "titleColor": [1, 2, 3, 4], "touchEnabled": null}})");
    ASSERT_TRUE(dynamic_cast<Button*>(button.get()));
    EXPECT_EQ(button->getSize(), Size(0, 0));
    EXPECT_EQ(dynamic_cast<Button&>(*button).getTitleText(), "");
    EXPECT_TRUE(button->isTouchEnabled());
}

TEST_F(LayoutReaderTest, BadFilesGiveNothingAndOneLine) {
    // The four failures differ in kind: a file never written, JSON cut off in the middle, an empty
    // file, and valid JSON whose root is an array.
    writeFile("malformed.json", R"({"root": {"class": "Layout", )");
    writeFile("empty.json", "");
    writeFile("noroot.json", R"({"version": 1, "root": [1, 2]})");
    writeFile("good.json", R"({"root": {"class": "Layout", "tag": 9}})");
    for (const char* name : {"missing.json", "malformed.json", "empty.json", "noroot.json"})
        expectEmptyWithOneLine(name);
    // Loading a good file the same way shows that names in the writable path are found, so the
    // files above failed because of their contents.
    RefPtr<Widget> good = LayoutReader::widgetFromJsonFile("good.json");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->getTag(), 9);
}

} // namespace
