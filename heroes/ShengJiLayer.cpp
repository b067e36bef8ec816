#include "heroes/ShengJiLayer.h"

bool ShengJiLayer::init(HeroType) { return Layer::init(); }
