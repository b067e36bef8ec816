/*
 * Matches item types to card slots by hundreds: slot 2 takes 500 to 599.
 */
#include "rules/EquipmentSlots.h"

bool fitsSlot(int type, int slot) {
    if (slot == -1) return true;
    const int first = slot * 100 + 300;
    return type >= first && type <= first + 99;
}
