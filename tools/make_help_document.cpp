// Renders the help document README/Readme_v3.0.pdf of the portable folder
// from its HTML source at build time:
//   make_help_document <source.html> <target.pdf>
// Runs without a display (QT_QPA_PLATFORM=offscreen).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: make_help_document <source.html> <target.pdf>\n");
        return 2;
    }

    QFile source(arguments[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(arguments[1]));
        return 1;
    }
    const QString html = QString::fromUtf8(source.readAll());

    const QString target = arguments[2];
    QDir().mkpath(QFileInfo(target).absolutePath());
    // Written next to the target first, so that an interrupted build never leaves a broken document.
    const QString scratch = target + QStringLiteral(".part");
    {
        QPdfWriter writer(scratch);
        writer.setTitle(QStringLiteral("Skarnel-Manager v3.0 – Handbuch / Manual"));
        writer.setCreator(QStringLiteral("Skarnel-Manager v3.0"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 16, 18, 16),
                                         QPageLayout::Millimeter));

        QTextDocument document;
        document.setHtml(html);
        document.print(&writer);
    }
    QFile::remove(target);
    if (!QFile::rename(scratch, target)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
