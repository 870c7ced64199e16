/*
 * Reads an XML answer from a file or from bytes into a DOM document and walks it by
 * slash-separated element paths. fromFile reads the whole file and passes it to fromBytes, which
 * parses without namespace processing and throws ProgramError with the parser's line, column and
 * message. Lookups then go through XmlElement. Its element step takes the first child of each name
 * and keeps a null element once a name is missing, so text and children on a missing path come out
 * empty.
 */
#include "online/XmlAnswer.h"

#include "util/ProgramError.h"

#include <QFile>
#include <QFileInfo>

XmlElement XmlElement::element(const QString& path) const
{
    QDomElement current = element_;
    // Empty segments are skipped, so "" returns this element, and "a//b" or "/a" read as "a/b" and
    // "a".
    for (const QString& name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Once a step has found nothing, the remaining names are not looked up and the null
        // element is returned.
        if (current.isNull())
            break;
        current = current.firstChildElement(name);
    }
    return XmlElement(current);
}

QString XmlElement::text(const QString& path) const
{
    return element(path).element_.text();
}

QList<XmlElement> XmlElement::children(const QString& path) const
{
    QList<XmlElement> result;
    const QDomElement parent = element(path).element_;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        result.append(XmlElement(child));
    return result;
}

XmlAnswer XmlAnswer::fromFile(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw ProgramError(
            QStringLiteral("Kann %1 nicht lesen: %2").arg(QFileInfo(filePath).fileName(), file.errorString()));
    return fromBytes(file.readAll(), QFileInfo(filePath).fileName());
}

XmlAnswer XmlAnswer::fromBytes(const QByteArray& bytes, const QString& source)
{
    XmlAnswer answer;
    QString message;
    int line = 0;
    int column = 0;
    if (!answer.document_.setContent(bytes, false, &message, &line, &column))
        throw ProgramError(QStringLiteral("Ungültiges XML in %1 (Zeile %2, Spalte %3): %4")
                               .arg(source)
                               .arg(line)
                               .arg(column)
                               .arg(message));
    return answer;
}
