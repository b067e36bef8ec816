#include "shop/shopLayer.h"
