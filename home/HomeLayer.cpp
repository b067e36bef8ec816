#include "home/HomeLayer.h"
