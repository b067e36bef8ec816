/*
 * Checks that a menu item and a widget button draw the normal picture at rest and the pressed one
 * while held, and that the pressed texture is not cached before the first touch. The fixture
 * builds the control for the current parameter, and the test reads the texture names from a fresh
 * draw list after each touch step.
 */
#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/engine/UiFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

enum class Kind { MenuItem, Button };

// A pressed picture costs its decoding only once a touch shows it.
class PressedPictureTest : public UiFixture, public testing::WithParamInterface<Kind> {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        const std::string normal = makeImage("up.png", 100, 40), pressed = makeImage("down.png", 100, 40);
        if (GetParam() == Kind::MenuItem) {
            RefPtr<Menu> menu = Menu::createWithItems({MenuItemImage::create(normal, pressed, [](Node*) {})});
            // The item gets no position of its own here; the menu's position brings it to the
            // touch point.
            menu->setPosition(320, 480);
            scene()->addChild(menu);
        } else {
            RefPtr<ui::Button> button = ui::Button::create(normal, pressed);
            button->setPosition(320, 480);
            RefPtr<ui::WidgetLayer> widgets = ui::WidgetLayer::create();
            widgets->addWidget(button);
            scene()->addChild(widgets);
        }
    }

    /// The names of the pictures drawn now.
    std::vector<std::string> drawnPictures() const {
        DrawList list;
        scene()->visit(list, AffineTransform::identity(), 255);
        std::vector<std::string> names;
        // Quads without a texture have no name to read and are skipped.
        for (const DrawCommand& c : list.commands())
            if (c.kind == DrawCommand::Kind::Quad && c.texture) names.push_back(c.texture->name());
        return names;
    }
};

} // namespace

TEST_P(PressedPictureTest, DecodesWhenFirstPressed) {
    EXPECT_EQ(drawnPictures(), std::vector<std::string>{"up.png"});
    // Checked after a draw, so neither creating the control nor drawing it at rest may load the
    // picture.
    EXPECT_FALSE(TextureCache::instance().holds("down.png"));
    touches().touchBegan({320, 480});
    EXPECT_EQ(drawnPictures(), std::vector<std::string>{"down.png"});
    touches().touchEnded({320, 480});
    EXPECT_EQ(drawnPictures(), std::vector<std::string>{"up.png"});
}

INSTANTIATE_TEST_SUITE_P(BothKinds, PressedPictureTest, testing::Values(Kind::MenuItem, Kind::Button));
