#include "rules/Recruitment.h"

#include "core/Config.h"
#include "core/GameData.h"
#include "core/SaveOperation.h"

#include "engine/base/Random.h"

Recruitment::Result Recruitment::recruit(int offerIndex) {
    const Offer& offer = kOffers[offerIndex == 0 ? 0 : 1];
    const int type = offer.firstType + int(engine::random32() % uint32_t(offer.types));
    GameData* data = GameData::shareGameData();
    if (data->coin < offer.price) return {Outcome::NoPremium, {}};
    // The price and the card in one commit, or neither.
    SaveOperation op({GameData::kSettings, GameData::kRoster});
    if (op.refused()) return {Outcome::Refused, {}};
    // Looked up before paying: a type the catalogue lacks would take the price and give nothing.
    const HeroType* entry = Config::sharedConfig()->findHero(type);
    if (!entry) return {Outcome::NotInCatalogue, {}};
    data->setCoin(data->coin - offer.price);

    HeroType card = *entry;
    card.pos = 0;
    card.level = 1;
    card.exlevel = 0;
    card.xp = 0;
    data->addKapai(card);
    return {Outcome::Recruited, card};
}
