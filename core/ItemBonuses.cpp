/*
 * Bonuses are rebuilt from the catalogue entry rather than from the item's current ones, so
 * repeated scaling never compounds: a base of 50 at level 3 gives 50 + 15 = 65.
 */
#include "core/ItemBonuses.h"

#include "core/Config.h"
#include "core/IntMath.h"

void scaleBonuses(ZhuangBeiType& item, const ZhuangBeiType& entry) {
    item.defend = scaleByLevel(entry.defend, item.level);
    item.magic = scaleByLevel(entry.magic, item.level);
    item.ap = scaleByLevel(entry.ap, item.level);
    item.hp = scaleByLevel(entry.hp, item.level);
}

ZhuangBeiType withWornBonuses(ZhuangBeiType item) {
    if (const ZhuangBeiType* entry = Config::sharedConfig()->findZhuangBei(item.type))
        scaleBonuses(item, *entry);
    return item;
}
