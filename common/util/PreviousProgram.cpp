/*
 * Deletes the kept earlier program when it is present; a failed removal is not reported.
 */
#include "util/PreviousProgram.h"

#include "platform/ProgramFolder.h"

#include <QFile>

void PreviousProgram::forget(const ProgramFolder& folder)
{
    const QString path = folder.path(QLatin1String(FileName));
    if (QFile::exists(path))
        QFile::remove(path);
}
