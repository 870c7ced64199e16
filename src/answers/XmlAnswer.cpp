/*
 * Reads XML answers in two passes. A streaming scan first refuses nesting that is too deep and
 * entities that nothing resolves. QDomDocument then builds the tree that XmlElement walks by
 * slash-separated paths. Every failure throws ProgramError with a German message naming the
 * source.
 */
#include "answers/XmlAnswer.h"

#include "net/AnswerText.h"
#include "util/ProgramError.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {

QString unresolvedEntity(const QString& source, qint64 line, const QString& name)
{
    return QStringLiteral("Ungültiges XML in %1 (Zeile %2): die Entität \"&%3;\" wird nicht aufgelöst")
        .arg(source)
        .arg(line)
        .arg(name);
}

// What a first pass over the bytes refuses before the document model is built:
// nesting past the limit (stopped at its first element), and an entity that no
// one resolves (an external one, or one its document never declares), which the
// model would silently read as empty text. A document that is not well-formed
// is left to the document model, whose error the user sees.
QString refusalOf(const QByteArray& bytes, const QString& source)
{
    QXmlStreamReader reader(bytes);
    // depth counts the elements open at the moment. The first start tag past MaxDepth, at level
    // 257, ends the scan.
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > XmlAnswer::MaxDepth)
                return QStringLiteral("Ungültiges XML in %1: mehr als %2 Ebenen verschachtelt")
                    .arg(source)
                    .arg(XmlAnswer::MaxDepth);
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        // An entity declared with a system or public identifier is refused as soon as the DTD is
        // read, even if nothing references it.
        case QXmlStreamReader::DTD:
            for (const QXmlStreamEntityDeclaration& entity : reader.entityDeclarations())
                if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty())
                    return unresolvedEntity(source, reader.lineNumber(), entity.name().toString());
            break;
        // The stream reader reports an EntityReference only for an entity it could not resolve
        // itself. The predefined entities and character references are resolved and never arrive
        // here.
        case QXmlStreamReader::EntityReference:
            return unresolvedEntity(source, reader.lineNumber(), reader.name().toString());
        default:
            break;
        }
    }
    // atEnd also turns true when the reader hits a well-formedness error. The scan then returns
    // empty, and setContent reports the error with its line and column.
    return {};
}

} // namespace

XmlElement XmlElement::element(const QString& path) const
{
    QDomElement current = element_;
    // SkipEmptyParts makes "" and "/" mean this element and treats "a//b" like "a/b".
    for (const QString& name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Once a step misses, current stays null and the remaining names are skipped. A null
        // element reads as empty text and has no children.
        if (current.isNull())
            break;
        current = current.firstChildElement(name);
    }
    return XmlElement(current, cleanedLines_);
}

QString XmlElement::text(const QString& path) const
{
    const QString text = element(path).element_.text();
    // QDomElement::text joins the text of all descendants, so cleaning applies to that joined
    // text.
    return cleanedLines_ ? AnswerText::cleaned(text) : text;
}

QList<XmlElement> XmlElement::children(const QString& path) const
{
    QList<XmlElement> result;
    const QDomElement parent = element(path).element_;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        result.append(XmlElement(child, cleanedLines_));
    return result;
}

XmlAnswer XmlAnswer::fromFile(const QString& filePath, Texts texts)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw ProgramError(
            QStringLiteral("Kann %1 nicht lesen: %2").arg(QFileInfo(filePath).fileName(), file.errorString()));
    return fromBytes(file.readAll(), QFileInfo(filePath).fileName(), texts);
}

XmlAnswer XmlAnswer::fromBytes(const QByteArray& bytes, const QString& source, Texts texts)
{
    if (const QString refusal = refusalOf(bytes, source); !refusal.isEmpty())
        throw ProgramError(refusal);
    XmlAnswer answer;
    answer.texts_ = texts;
    QString message;
    int line = 0;
    int column = 0;
    // Namespace processing is off, so prefixed tag names are matched exactly as written, prefix
    // included.
    if (!answer.document_.setContent(bytes, false, &message, &line, &column))
        throw ProgramError(QStringLiteral("Ungültiges XML in %1 (Zeile %2, Spalte %3): %4")
                               .arg(source)
                               .arg(line)
                               .arg(column)
                               .arg(message));
    return answer;
}
