/*
 * Roots a ProgramFolder at the running executable's folder and tests files inside it.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QFileInfo>

ProgramFolder ProgramFolder::ofRunningProgram()
{
    return ProgramFolder(QCoreApplication::applicationDirPath());
}

bool ProgramFolder::exists(const QString& relative) const
{
    return QFileInfo::exists(path(relative));
}
