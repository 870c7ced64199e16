#pragma once

// The trailer addresses are built beside the film sources that name trailers.
#include "online/TrailerAddress.h"
