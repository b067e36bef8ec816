#pragma once

/// How an attack id looks and sounds on the battlefield.
struct AttackLook {
    /// The sound effect of an action with the id, or null for a silent one.
    static const char* soundOf(int attackId);
    /// The hit animation (effect number 1 to 18) of a hit with the id.
    static int effectNumberOf(int attackId);
};
