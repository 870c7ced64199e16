#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

#include <utility>

// One element of an XML answer, read by paths of element names from it
// ("resultat/bewertung/note"). Each step takes the first child element of
// that name. A missing element reads as empty text and has no children: the
// services leave out what they do not know, and an absent value is treated
// as an empty one.
class XmlElement {
public:
    XmlElement() = default;
    // `cleanedLines`: every text read is cleaned as a one-line field (AnswerText).
    explicit XmlElement(QDomElement element, bool cleanedLines = false)
        : element_(std::move(element)), cleanedLines_(cleanedLines)
    {
    }

    bool isNull() const { return element_.isNull(); }
    QString name() const { return element_.tagName(); }
    // The text inside the element at the path; the empty path is this element.
    QString text(const QString& path = {}) const;
    XmlElement element(const QString& path) const;
    // The child elements of the element at the path, in document order.
    QList<XmlElement> children(const QString& path = {}) const;

private:
    QDomElement element_;
    bool cleanedLines_ = false;
};

// A whole XML answer, kept in memory once read; paths start at the document
// element, whatever its name. An answer nested deeper than MaxDepth elements
// is refused before it is built: no service needs that, and the document
// model's cost grows with the square of the depth.
class XmlAnswer {
public:
    static constexpr int MaxDepth = 256;

    enum class Texts {
        AsSent,       // as the answer has them (fields clean them on their way in)
        CleanedLines, // cleaned as one-line fields (AnswerText): rows shown as they are read
    };

    // Throws ProgramError naming the file when it cannot be read, is not
    // well-formed XML or is nested too deeply.
    static XmlAnswer fromFile(const QString& filePath, Texts texts = Texts::AsSent);
    // The same for bytes; `source` names them in the error.
    static XmlAnswer fromBytes(const QByteArray& bytes, const QString& source, Texts texts = Texts::AsSent);

    XmlElement root() const { return XmlElement(document_.documentElement(), texts_ == Texts::CleanedLines); }
    QString text(const QString& path) const { return root().text(path); }
    QList<XmlElement> children(const QString& path) const { return root().children(path); }

private:
    QDomDocument document_;
    Texts texts_ = Texts::AsSent;
};
