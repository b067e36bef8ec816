/*
 * Spends a spare copy of a hero to raise the grade of another copy. The checks run on a roster
 * copy taken at the start, and the save operation opens only after they pass, so the early
 * outcomes change nothing.
 */
#include "rules/Strengthening.h"

#include "core/GameData.h"
#include "core/SaveOperation.h"

#include <algorithm>

bool Strengthening::isMaterial(const HeroType& card, const HeroType& other) {
    return other.type == card.type && other.id != card.id && other.pos < 1;
}

bool Strengthening::hasMaterial(const HeroType& card, const std::vector<HeroType>& roster) {
    return std::any_of(roster.begin(), roster.end(),
                       [&card](const HeroType& c) { return isMaterial(card, c); });
}

Strengthening::Outcome Strengthening::strengthen(const HeroType& target, HeroType* strengthened) {
    GameData* data = GameData::shareGameData();
    const std::vector<HeroType> roster = data->getHeros();
    auto card = std::find_if(roster.begin(), roster.end(),
                             [&target](const HeroType& c) { return c.id == target.id; });
    auto material = std::find_if(roster.begin(), roster.end(),
                                 [&target](const HeroType& c) { return isMaterial(target, c); });
    // Tested before ownership, so a target that is neither owned nor matched by a spare copy
    // reports NoMaterial.
    if (material == roster.end()) return Outcome::NoMaterial;
    if (card == roster.end()) return Outcome::NotOwned;
    // The owned card's grade decides, not the one in target, which may be out of date.
    if (card->exlevel >= kTopGrade) return Outcome::TopGrade;
    SaveOperation op({GameData::kRoster, GameData::kEquipment}); // the grade and the spent card together
    if (op.refused()) return Outcome::Refused;
    data->QianghuaHero(*material, *card);
    data->removeKapai(*material);
    // Read again from GameData because the roster copy still holds the card as it was before the
    // raise.
    if (strengthened) *strengthened = data->heroWithId(target.id).value_or(*card);
    return Outcome::Strengthened;
}
