#pragma once

#include <iterator>

/// The currency store's packs of the premium currency ("coin"), top to bottom, and what a
/// completed payment for one of them does. The game never takes a payment itself: the host's
/// purchase flow does, and reports the pack it sold.
class PremiumPacks {
public:
    struct Pack {
        int amount;
        int price; ///< yuan
    };
    static constexpr Pack kPacks[] = {{1000, 6},   {2500, 12},   {7000, 30},
                                      {15000, 60}, {30000, 120}, {80000, 300}};
    static constexpr int kPackCount = int(std::size(kPacks));

    /// Credits a pack whose payment went through: the balance grows by its amount (at most to
    /// the largest int) and is saved in one write of the settings (`deliverPurchase` also tells
    /// the open pages). False, changing nothing, for a pack that does not exist and while the
    /// settings file could not be read at start: the host keeps such a payment for a later start.
    static bool credit(int pack);
};
