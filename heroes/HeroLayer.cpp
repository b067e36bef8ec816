#include "heroes/HeroLayer.h"
