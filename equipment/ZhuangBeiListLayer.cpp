#include "equipment/ZhuangBeiListLayer.h"

bool ZhuangBeiListLayer::init(HeroType, int, ZhuangBeiType) { return Layer::init(); }
