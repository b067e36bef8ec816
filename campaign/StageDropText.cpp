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

    Config* config = Config::sharedConfig();
    std::string text;
    if (card == kAnyHero) {
        text = "随机掉落108将之一";
    } else if (card == kAnyEarthlyFiend) {
        text = "随机掉落72地煞星之一";
    } else {
        const auto heroes = config->getHerosType();
        if (auto it = heroes.find(card); it != heroes.end()) text = dropOf(it->second.name);
    }
    const auto equipment = config->getZhuangBei();
    if (auto it = equipment.find(sword / kSwordTypeDivisor); it != equipment.end())
        text = dropOf(it->second.name);
    return text;
}
