#include "battle/AttackLook.h"

const char* AttackLook::soundOf(int id)
{
    if (id < 10) return "attack1.mp3";
    if (id == 10) return nullptr;
    if (id < 100) return "attack0.mp3";
    if (id <= 200) return "attack2.mp3";
    if (id < 300) return "attack3.mp3";
    if (id < 400) return "attack4.mp3";
    if (id < 500) return "attack5.mp3";
    return nullptr;
}

int AttackLook::effectNumberOf(int id)
{
    switch (id) {
    case 2: return 2;
    case 3: return 17;
    case 4: case 11: case 402: return 4;
    case 5: return 5;
    case 10: case 200: return 18;
    case 12: case 106: case 204: return 7;
    case 13: return 13;
    case 101: case 203: return 15;
    case 102: case 302: return 14;
    case 103: case 301: return 8;
    case 104: return 16;
    case 105: case 202: return 11;
    case 201: case 303: return 6;
    case 401: return 3;
    default: return 1;
    }
}
