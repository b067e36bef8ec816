#pragma once

#include <string>

/// An enemy of the catalogue; a stage names it as its type + 200.
struct EnemyType {
    int type = 0;
    std::string picture;
    std::string name;
    int hp = 0;
    int ap = 0;
    int attackid = 0;
    int skillsid = 0;
    int defend = 0;
    int magicdefend = 0;
};
