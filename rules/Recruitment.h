#pragma once

#include "core/HeroType.h"

#include <iterator>

/// Recruiting for the premium currency: a card drawn at random from one of two hero groups.
class Recruitment {
public:
    struct Offer {
        const char* title;
        int price;
        int firstType;
        int types;
    };
    /// 0: the 36 five-star heroes, 1: the 72 four-star heroes.
    static constexpr Offer kOffers[] = {{"36天罡星", 1000, 0, 36}, {"72地煞星", 300, 36, 72}};
    static constexpr int kOfferCount = int(std::size(kOffers));

    /// Refused: a save file it changes could not be read at start (the player was told).
    enum class Outcome { Recruited, NoPremium, NotInCatalogue, Refused };
    struct Result {
        Outcome outcome;
        HeroType card; ///< the card added to the roster when recruited
    };

    /// Draws a type of the offer, then, when the premium suffices and the catalogue has the type,
    /// takes the price and adds a new level-1 card; otherwise changes nothing.
    static Result recruit(int offer);
};
