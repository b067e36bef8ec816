#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace engine::ui {
class ImageView;
}

/// The round portrait of a hero type, as lists and the handbook show it: "head<type>.png".
std::string headPicture(int type);
/// The frame behind a card of the grade: "cardbg1.png" below grade 3, "cardbg.png" from it on.
const char* cardFrameFor(int grade);
/// Puts the card frame "cardbg1.png" behind a card picture.
void putCardFrame(engine::ui::ImageView& picture);
/// A card picture with its frame behind it.
engine::RefPtr<engine::ui::ImageView> framedCardPicture(const std::string& picture);
