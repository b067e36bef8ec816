#include "heroes/HeroListLayer.h"

bool HeroListLayer::init(HeroType, int) { return Layer::init(); }
