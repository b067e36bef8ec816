/*
 * Makes the between-battle choices of a simulated player on the shared GameData, which holds the
 * cards, items, currency and player level. upkeep runs them in a fixed order: income first, then
 * recruiting and strengthening, then the team, its equipment and last the levels, so each step
 * works on what the earlier ones left. Nothing is cached between calls: the helpers copy cards out
 * of GameData and rank the copies by cardWorth or itemWorth. The loops that recruit, strengthen,
 * replace and level up end when the rule they call reports anything but success.
 */
#include "headless/CareerPolicy.h"

#include "core/Config.h"
#include "core/GameData.h"
#include "core/IntMath.h"
#include "rules/EquipmentSlots.h"
#include "rules/Formation.h"
#include "rules/IdleAllowance.h"
#include "rules/LevelRewards.h"
#include "rules/LevelUp.h"
#include "rules/Recruitment.h"
#include "rules/SameHeroRule.h"
#include "rules/Strengthening.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace {
// Indices into Recruitment::kOffers.
constexpr int kFiveStarOffer = 0, kFourStarOffer = 1;
constexpr int kWantedHeroes = 6;
// A replacement gives up the levels of the card it replaces, so it must be clearly better.
constexpr double kReplacementMargin = 1.1;

GameData& data() { return *GameData::shareGameData(); }

bool inTeam(const HeroType& card) { return card.pos > 0; }

// Counts hero types, not cards: three cards of types 7, 7 and 9 give 2, so duplicates don't bring
// the roster nearer to kWantedHeroes.
int distinctHeroes(const std::vector<HeroType>& roster) {
    std::set<int> types;
    for (const HeroType& card : roster)
        types.insert(card.type);
    return int(types.size());
}

/// The best card outside the team that may join it, if any.
std::optional<HeroType> bestCandidate(const std::vector<HeroType>& roster) {
    // A copy, so it outlives the roster it came from. The comparison is strict: of equally worthy
    // cards the first in the roster stays.
    std::optional<HeroType> best;
    for (const HeroType& card : roster)
        if (!inTeam(card) && !sameHeroInTeam(card, roster) &&
            (!best || CareerPolicy::cardWorth(card) > CareerPolicy::cardWorth(*best)))
            best = card;
    return best;
}

// Copies of the team cards, strongest first. The stable sort keeps roster order among equals,
// which makes the ranking repeatable; formTeam takes the last entry as the weakest.
std::vector<HeroType> teamByWorth() {
    std::vector<HeroType> team;
    for (const HeroType& card : data().getHeros())
        if (inTeam(card)) team.push_back(card);
    std::stable_sort(team.begin(), team.end(), [](const HeroType& a, const HeroType& b) {
        return CareerPolicy::cardWorth(a) > CareerPolicy::cardWorth(b);
    });
    return team;
}

/// One level-up step on offer: a team card, or an item a team card wears.
struct Step {
    int price;
    std::optional<HeroType> card;
    std::optional<ZhuangBeiType> item;
};

std::optional<Step> cheapestStep(const PolicySystems& systems) {
    // The player's own level caps cards and items alike: at player level 12 a card at 11 is still
    // offered, one at 12 is not.
    const int cap = data().level;
    std::optional<Step> best;
    auto offer = [&best](Step step) {
        // Strictly cheaper only, so on equal prices the earlier offer stays, and cards are offered
        // before items.
        if (!best || step.price < best->price) best = std::move(step);
    };
    // Ids of the team cards, gathered even when cards are not levelled, because the item loop
    // below needs the complete set to tell which items the team wears.
    std::set<int> wearers;
    for (const HeroType& card : data().getHeros()) {
        if (!inTeam(card)) continue;
        wearers.insert(card.id);
        if (systems.levelCards && card.level < cap)
            offer({levelUpPrice(kHeroPriceStart, card.level), card, std::nullopt});
    }
    for (const ZhuangBeiType& item : data().getZhuangbei())
        if (systems.levelItems && wearers.count(item.wearer) && item.level < cap)
            offer({levelUpPrice(kItemPriceStart, item.level), std::nullopt, item});
    return best;
}

// Member pointers let named() switch off a field found by its text. A new system needs a row here,
// or its "never-" name is unknown.
constexpr std::pair<const char*, bool PolicySystems::*> kSystemNames[] = {
    {"recruit", &PolicySystems::recruit},
    {"strengthen", &PolicySystems::strengthen},
    {"level-items", &PolicySystems::levelItems},
    {"equip", &PolicySystems::equip},
    {"level-cards", &PolicySystems::levelCards},
    {"claim-rewards", &PolicySystems::claimRewards},
    {"claim-allowance", &PolicySystems::claimAllowance},
};
constexpr const char* kNever = "never-";
} // namespace

std::optional<PolicySystems> PolicySystems::named(const std::string& name) {
    PolicySystems systems;
    if (name == "full") return systems;
    for (const auto& [system, used] : kSystemNames)
        if (name == kNever + std::string(system)) {
            systems.*used = false;
            return systems;
        }
    return std::nullopt;
}

CurrencyFlow& CurrencyFlow::operator+=(const CurrencyFlow& o) {
    silverIn += o.silverIn;
    silverOut += o.silverOut;
    premiumIn += o.premiumIn;
    premiumOut += o.premiumOut;
    return *this;
}

CurrencyFlow CareerPolicy::upkeep(const PolicySystems& systems, bool sessionStart) {
    // The allowance is claimed at a session's start only, the level rewards on each upkeep. Both
    // come first so that their currency can be spent below.
    CurrencyFlow flow = claimHome(sessionStart && systems.claimAllowance, systems.claimRewards);
    if (sessionStart) {
        if (systems.recruit) flow += recruit();
        if (systems.strengthen) strengthen();
    }
    // The team must stand before equip and levelUp, since both look only at cards that hold a
    // position.
    formTeam();
    if (systems.equip) equip();
    flow += levelUp(systems);
    return flow;
}

CurrencyFlow CareerPolicy::claimHome(bool claimAllowance, bool claimRewards) {
    CurrencyFlow flow;
    // Income is measured as the difference in balance around the claims, so nothing may be spent
    // between these reads and the ones at the end.
    const int silver = data().money, premium = data().coin;
    if (claimAllowance) claimIdleAllowance();
    // The bound is inclusive: kExtraRewardRow is itself a row to claim. With claimRewards false
    // the loop body never runs.
    for (int row = 0; claimRewards && row <= kExtraRewardRow; ++row) {
        const LevelReward reward = levelRewardOfRow(row);
        if (levelRewardOpen(reward) && !levelRewardClaimed(reward)) claimLevelReward(row);
    }
    flow.silverIn = int64_t(data().money) - silver;
    flow.premiumIn = int64_t(data().coin) - premium;
    return flow;
}

CurrencyFlow CareerPolicy::recruit() {
    CurrencyFlow flow;
    // Balance and roster are read anew each round, as the last recruit may have changed which
    // offer applies. The five-star offer goes first; the four-star one is a fallback for a roster
    // short of different heroes.
    for (;;) {
        const int premium = data().coin;
        int offer = -1;
        if (premium >= Recruitment::kOffers[kFiveStarOffer].price)
            offer = kFiveStarOffer;
        else if (premium >= Recruitment::kOffers[kFourStarOffer].price &&
                 distinctHeroes(data().getHeros()) < kWantedHeroes)
            offer = kFourStarOffer;
        if (offer < 0 || Recruitment::recruit(offer).outcome != Recruitment::Outcome::Recruited) break;
        // Books what the balance really lost, not the listed price.
        flow.premiumOut += premium - data().coin;
    }
    return flow;
}

void CareerPolicy::strengthen() {
    // The order is fixed before the first strengthening, so a card whose worth changes on the way
    // doesn't move in the queue.
    for (const HeroType& card : teamByWorth())
        while (Strengthening::strengthen(card) == Strengthening::Outcome::Strengthened) {
        }
}

void CareerPolicy::formTeam() {
    // Positions count from 1, as a pos of 0 means outside the team. An occupied position is passed
    // over.
    for (int slot = 1; slot <= Formation::kPositions; ++slot) {
        const std::vector<HeroType> roster = data().getHeros();
        if (std::any_of(roster.begin(), roster.end(), [slot](const HeroType& c) { return c.pos == slot; }))
            continue;
        const std::optional<HeroType> joining = bestCandidate(roster);
        // Without a candidate for this position there is none for the later ones either.
        if (!joining) break;
        Formation::join(joining->id, slot);
    }
    // One swap a round, then both sides are ranked again. With the weakest at 100, a card worth
    // 105 is turned down and one worth 120 joins; the margin also keeps near-equal cards from
    // trading places.
    for (;;) {
        const std::vector<HeroType> team = teamByWorth();
        if (team.empty()) return;
        const HeroType& weakest = team.back();
        const std::optional<HeroType> joining = bestCandidate(data().getHeros());
        if (!joining || double(cardWorth(*joining)) <= double(cardWorth(weakest)) * kReplacementMargin)
            return;
        if (Formation::change(weakest, *joining) != Formation::Change::Changed) return;
    }
}

void CareerPolicy::equip() {
    const std::vector<HeroType> team = teamByWorth();
    for (int slot = 0; slot < kHeroSlots; ++slot) {
        // All items that fit the slot, worn or not. Those worth 0, such as types the catalogue
        // doesn't have, are left out.
        std::vector<ZhuangBeiType> items;
        for (const ZhuangBeiType& item : data().getZhuangbei())
            if (fitsSlot(item.type, slot) && itemWorth(item) > 0) items.push_back(item);
        std::stable_sort(items.begin(), items.end(), [](const ZhuangBeiType& a, const ZhuangBeiType& b) {
            return itemWorth(a) > itemWorth(b);
        });
        // The k-th strongest card gets the k-th best item. With six cards and four items, the last
        // two cards are not touched for this slot.
        for (size_t k = 0; k < team.size() && k < items.size(); ++k) {
            // Read again for each card, because a change made for an earlier card may have altered
            // what this one wears; team holds only older copies, hence the search by id.
            const std::vector<HeroType> roster = data().getHeros();
            auto card = std::find_if(roster.begin(), roster.end(),
                                     [&](const HeroType& c) { return c.id == team[k].id; });
            if (card == roster.end()) continue;
            const ZhuangBeiType& worn = card->zhuang[size_t(slot)];
            if (worn.worn && worn.id == items[k].id) continue;
            data().changeZhuangBei(*card, items[k], slot);
        }
    }
}

CurrencyFlow CareerPolicy::levelUp(const PolicySystems& systems) {
    CurrencyFlow flow;
    // The cheapest step is looked up again after each payment, since the raised level has a new
    // price. When the cheapest can't be paid, no dearer one could be, so the loop ends.
    while (const std::optional<Step> step = cheapestStep(systems)) {
        const std::optional<LevelUpResult> paid =
            step->card ? levelUpCard(step->card->id) : levelUpItem(step->item->id);
        if (!paid || paid->step.outcome != LevelUpStep::Outcome::Paid) break;
        flow.silverOut += paid->step.cost;
    }
    return flow;
}

int64_t CareerPolicy::cardWorth(const HeroType& card) {
    const HeroType* entry = Config::sharedConfig()->findHero(card.type);
    if (!entry) return 0;
    // Multiplies before dividing so that the grade's tenths survive integer division: health 200,
    // attack 50 and exlevel 3 give 400 * 13 / 10 = 520. The figures come from the catalogue entry,
    // so the card's level plays no part.
    return (int64_t(entry->hp) + 4 * int64_t(entry->ap)) * (10 + card.exlevel) / 10;
}

int64_t CareerPolicy::itemWorth(const ZhuangBeiType& item) {
    const ZhuangBeiType* entry = Config::sharedConfig()->findZhuangBei(item.type);
    if (!entry) return 0;
    // Each value is scaled by the item's level before it is weighted, so unlike cardWorth this
    // rises with levels.
    auto scaled = [&item](int v) { return scaleByLevelWide(v, item.level); };
    return scaled(entry->hp) + 4 * scaled(entry->ap) + 10 * (scaled(entry->defend) + scaled(entry->magic));
}

int64_t CareerPolicy::teamStrength() {
    int64_t strength = 0;
    for (const HeroType& card : data().getHeros())
        if (inTeam(card))
            strength += int64_t(card.totalhp) + 4 * int64_t(card.totalap) +
                        10 * (int64_t(card.defend) + int64_t(card.magicdefend));
    return strength;
}
