/*
 * Turns a stage record's card and sword numbers into one line of text, with names looked up in the
 * catalogue.
 */
#include "campaign/StageDropText.h"

#include "core/Config.h"

namespace {
constexpr int kAnyHero = 108;
constexpr int kAnyEarthlyFiend = 109;
constexpr int kNoDrop = -1;
constexpr int kSwordTypeDivisor = 1000;

std::string dropOf(const std::string& name) { return "随机掉落:" + name; }
} // namespace

std::string stageDropText(const engine::JsonValue& record) {
    const int card = record["card"].asInt();
    const int sword = record["sword"].asInt();
    if (card == kNoDrop && sword == kNoDrop) return {};

    const Config* config = Config::sharedConfig();
    std::string text;
    // The two group numbers are tested before the catalogue, so they never show a single hero's
    // name.
    if (card == kAnyHero) {
        text = "随机掉落108将之一";
    } else if (card == kAnyEarthlyFiend) {
        text = "随机掉落72地煞星之一";
    } else if (const HeroType* hero = config->findHero(card)) {
        text = dropOf(hero->name);
    }
    // Integer division drops the last three digits: 12003 looks up type 12. Coming last, a match
    // replaces the hero line.
    if (const ZhuangBeiType* item = config->findZhuangBei(sword / kSwordTypeDivisor))
        text = dropOf(item->name);
    return text;
}
