#include "campaign/GameMapLayer.h"
