#pragma once

#include "config/OnlineMode.h"

// Whether the system reports an internet connection.
class OnlineProbe {
public:
    virtual ~OnlineProbe() = default;
    virtual bool isOnline() = 0;
};

// Qt's network information where a backend answers; otherwise an interface
// that is up, is not a loopback and carries an address.
class SystemOnlineProbe final : public OnlineProbe {
public:
    bool isOnline() override;
};

// The system's answer after the [Network] Online setting of kelvora.ini.
class ConfiguredOnlineProbe final : public OnlineProbe {
public:
    ConfiguredOnlineProbe(OnlineMode mode, OnlineProbe& system) : mode_(mode), system_(system) {}
    bool isOnline() override;

private:
    OnlineMode mode_;
    OnlineProbe& system_;
};
