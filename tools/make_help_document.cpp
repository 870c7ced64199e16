// Renders the help document README/Readme_v3.0.pdf of the portable folder at
// build time from the same text as the README, so the two never part:
//   make_help_document <README.md> <Anleitung.md> <target.pdf>
// The German part is the guide Anleitung.md; the English part is every range
// of the README between "<!-- help document: begin -->" and
// "<!-- help document: end -->". Runs without a display (QT_QPA_PLATFORM=offscreen).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <optional>

namespace {

std::optional<QString> readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}

// The README's ranges meant for the user, one after another.
QString helpRanges(const QString& readme)
{
    static const QString Begin = QStringLiteral("<!-- help document: begin -->");
    static const QString End = QStringLiteral("<!-- help document: end -->");
    QString ranges;
    for (qsizetype from = readme.indexOf(Begin); from >= 0; from = readme.indexOf(Begin, from)) {
        from += Begin.size();
        const qsizetype to = readme.indexOf(End, from);
        ranges += readme.mid(from, to < 0 ? -1 : to - from) + u'\n';
        if (to < 0)
            break;
        from = to;
    }
    return ranges;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: make_help_document <README.md> <Anleitung.md> <target.pdf>\n");
        return 2;
    }
    const std::optional<QString> readme = readText(arguments[1]);
    const std::optional<QString> german = readText(arguments[2]);
    if (!readme || !german)
        return 1;
    const QString english = helpRanges(*readme);
    if (english.trimmed().isEmpty()) {
        std::fprintf(stderr, "%s has no help document ranges\n", qPrintable(arguments[1]));
        return 1;
    }

    QTextDocument document;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    // Without ligatures, so that "fi" stays two letters a reader's search finds.
    font.setStyleStrategy(QFont::PreferNoShaping);
    document.setDefaultFont(font);
    QTextCursor cursor(&document);
    cursor.insertMarkdown(*german);
    // The English manual begins on a page of its own.
    QTextBlockFormat newPage;
    newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(newPage);
    cursor.insertMarkdown(QStringLiteral("# Skarnel-Manager v3.0 – Manual\n\n") + english);

    const QString target = arguments[3];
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
        document.print(&writer);
    }
    QFile::remove(target);
    if (!QFile::rename(scratch, target)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
