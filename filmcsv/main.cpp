#include "FilmCsvTool.h"

#include "startup/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("filmcsv"));

    QTextStream out(stdout);
    QTextStream errors(stderr);
    // The program sits in TOOLS of the portable folder; movies.abs is one folder up.
    const QString folder = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    FilmCsvTool tool({ProgramFolder(folder), SingleInstance::defaultLockFolder(), QDate::currentDate()}, out, errors);
    return tool.run(QCoreApplication::arguments().mid(1));
}
