#include "heroes/HeroInfoLayer.h"

bool HeroInfoLayer::init(HeroType) { return Layer::init(); }
