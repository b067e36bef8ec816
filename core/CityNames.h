#pragma once

#include <array>

/// Number of cities on each map of the campaign.
inline constexpr int kCityCount = 21;

using CityNameList = std::array<const char*, kCityCount>;

/// City names of the stage mode and the three-country mode, by city index.
inline constexpr CityNameList kStageCityNames = {"延安府", "史家村", "五台山", "野猪林",   "沧州",   "景阳冈",
                                                 "郓城县", "二龙山", "青州",   "江州",     "祝家庄", "东平府",
                                                 "北京城", "齐州",   "东京",   "水泊梁山", "幽州",   "蓟州",
                                                 "苏州",   "杭州",   "汴京"};

/// City names of the country mode, by city index.
inline constexpr CityNameList kCountryCityNames = {
    "延安府", "史家村", "太原府", "大名府", "沧州", "河南府", "郓城县",   "二龙山", "青州", "江州", "祝家庄",
    "东平府", "北京城", "齐州",   "幽州",   "蓟州", "东京",   "水泊梁山", "苏州",   "杭州", "汴京"};
