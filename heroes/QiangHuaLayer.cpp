#include "heroes/QiangHuaLayer.h"

bool QiangHuaLayer::init(HeroType) { return Layer::init(); }
