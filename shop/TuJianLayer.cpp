#include "shop/TuJianLayer.h"
