#include "pc/memory.h"
