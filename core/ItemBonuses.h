#pragma once

#include "core/ZhuangBeiType.h"

/// Sets the item's four bonuses to the catalogue entry's, scaled to the item's level: what the
/// item adds to the card that wears it.
void scaleBonuses(ZhuangBeiType& item, const ZhuangBeiType& entry);
/// The item with the bonuses it adds to its wearer; an item of a type the catalogue lacks keeps
/// its own.
ZhuangBeiType withWornBonuses(ZhuangBeiType item);
