#include "localizationnode.h"
