#include "equipment/ZhuangBeiShengjiLayer.h"

bool ZhuangBeiShengjiLayer::init(ZhuangBeiType) { return Layer::init(); }
