#pragma once

#include "net/HttpSettings.h"

// Tests talk to loopback servers only: a proxy of the machine's environment
// stays out of their way.
inline HttpSettings directHttp()
{
    return HttpSettings{QStringLiteral("none"), {}};
}
