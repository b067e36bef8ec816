#pragma once

#include "core/HeroType.h"
#include "ui/PopupLayer.h"

#include <string>

/// The details sheet of one card or catalogue record: picture, stars, numbers, moves, the bonuses
/// grades unlock and the story, on a scrolling sheet laid out by "HeroInfoLayer_1.json". It only
/// shows; it changes nothing.
class HeroInfoLayer : public PopupLayer {
public:
    using PopupLayer::init;
    bool init(HeroType card);

    /// What its first frame draws, whoever the card is: the pop-up's ground and the sheet's
    /// ("HeroInfoLayer_1.json"), then the card's frames, shadow and stars and the close button.
    /// The pages that open this one make them ready ahead.
    static constexpr const char* kPictures[] = {"herolistbg.png", "infosheet.png", "cardshadow.png",
                                                "cardbg1.png",    "cardbg.png",    "star.png",
                                                "close1.png"};

    /// Five stars for the 36 heroes below type 36 and the leader (108), four for the rest.
    static int starCount(int type);
    /// The normal attack and special skill described by the skill number; empty from 500 on.
    static std::string skillText(int skillsid, const std::string& skillsname);
    /// The nickname, star-name and grade bonus lines.
    static std::string bonusText(const HeroType& card);

private:
    HeroType m_card;
};
