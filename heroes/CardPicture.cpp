/*
 * Builds picture names from a hero's type or grade and hangs the card frame on a picture as its
 * child.
 */
#include "heroes/CardPicture.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

namespace {
constexpr int kFirstFramedGrade = 3;
} // namespace

std::string headPicture(int type) { return "head" + std::to_string(type) + ".png"; }

const char* cardFrameFor(int grade) { return grade < kFirstFramedGrade ? "cardbg1.png" : "cardbg.png"; }

void putCardFrame(engine::ui::ImageView& picture) {
    auto frame = engine::Sprite::create("cardbg1.png");
    // A child is placed in its parent's own space, so this point lies where the picture's position
    // is, whatever its anchor.
    frame->setPosition(picture.getAnchorPointInPoints());
    picture.addChild(frame, -1);
}

engine::RefPtr<engine::ui::ImageView> framedCardPicture(const std::string& picture) {
    auto image = engine::ui::ImageView::create(picture);
    putCardFrame(*image);
    return image;
}
