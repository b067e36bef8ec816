#pragma once

/// One whole number of the player's profile in the settings store: its key and the value it
/// reads as before the first write. Every reader and writer of the value goes through it.
struct ProfileValue {
    const char* key;
    int fallback;

    int read() const;
    /// Into the store's memory; the caller saves (GameData does after every change).
    void write(int value) const;
};

namespace profile {
inline constexpr ProfileValue kLevel{"level", 1};
inline constexpr ProfileValue kMapLevel{"maplevel", 1};
inline constexpr ProfileValue kCountryLevel{"countrylevel", 1};
inline constexpr ProfileValue kExperience{"xp", 1};
inline constexpr ProfileValue kSilver{"money", 20000};
inline constexpr ProfileValue kCoin{"coin", 1000};

/// The conquest flags of city N in the country and the three-country modes.
inline constexpr const char* kCountryConquestKey = "countrylevel%d";
inline constexpr const char* kThreeCountryConquestKey = "threelevel%d";
/// Set once the opening story has been seen.
inline constexpr const char* kStorySeenKey = "first";
} // namespace profile
