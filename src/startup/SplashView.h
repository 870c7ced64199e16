#pragma once

#include <QString>

// What the splash sequence does to the splash window; the window is
// TLoadingScreenForm, tests may watch the calls.
class SplashView {
public:
    virtual ~SplashView() = default;

    // Progress bar at 0 and the fill fully transparent.
    virtual void resetSplash() = 0;
    virtual void showSplash() = 0;
    virtual void setProgress(int value) = 0;
    // The step text as HTML, in the lower text layer.
    virtual void showStepText(const QString& html) = 0;
    virtual void bringToFront() = 0;
    // Hides the splash and lets the window go; nothing touches it afterwards.
    virtual void hideAndDestroy() = 0;
};
