#pragma once

// Tags and z-orders of the main scene's children that other pages look up.

inline constexpr int kHomePageTag = 101;
inline constexpr int kGroupPageTag = 102;
inline constexpr int kHeroPageTag = 103;
/// The world map and the hero handbook share this tag.
inline constexpr int kMapPageTag = 104;
inline constexpr int kShopPageTag = 105;

inline constexpr int kBottomMenuTag = 888;
inline constexpr int kBottomMenuZOrder = 1000;
