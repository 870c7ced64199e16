#include "widgets/Pictures.h"

// The resource lives in a static library: nothing refers to it by symbol, so
// it is registered by hand before the first picture is read.
static void registerPictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    Q_UNUSED(registered);
}

QPixmap ProgramPicture(const QString& name)
{
    registerPictures();
    return QPixmap(QStringLiteral(":/pictures/") + name + QStringLiteral(".png"));
}
