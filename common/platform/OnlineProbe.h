#pragma once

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

// The [Network] Online setting of kelvora.ini: auto asks the system, on and
// off decide without asking.
class ConfiguredOnlineProbe final : public OnlineProbe {
public:
    enum class Mode { Auto, On, Off };
    ConfiguredOnlineProbe(Mode mode, OnlineProbe& system) : mode_(mode), system_(system) {}
    bool isOnline() override;

private:
    Mode mode_;
    OnlineProbe& system_;
};
