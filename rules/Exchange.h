#pragma once

/// The shop's exchange: premium currency for silver at a fixed rate.
class Exchange {
public:
    static constexpr int kCost = 2;       ///< premium paid
    static constexpr int kSilver = 20000; ///< silver received

    /// Refused: the settings could not be read at start (the player was told).
    enum class Outcome { Exchanged, NoPremium, SilverFull, Refused };
    /// Takes the premium and pays the silver, unless the premium falls short, the silver would
    /// pass the largest balance or the save is refused; then changes nothing.
    static Outcome exchange();
};
