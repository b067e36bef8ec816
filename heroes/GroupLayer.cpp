#include "heroes/GroupLayer.h"
