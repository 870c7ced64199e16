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
    explicit XmlElement(QDomElement element) : element_(std::move(element)) {}

    bool isNull() const { return element_.isNull(); }
    QString name() const { return element_.tagName(); }
    // The text inside the element at the path; the empty path is this element.
    QString text(const QString& path = {}) const;
    XmlElement element(const QString& path) const;
    // The child elements of the element at the path, in document order.
    QList<XmlElement> children(const QString& path = {}) const;

private:
    QDomElement element_;
};

// A whole XML answer, kept in memory once read; paths start at the document
// element, whatever its name.
class XmlAnswer {
public:
    // Throws ProgramError naming the file when it cannot be read or is not
    // well-formed XML.
    static XmlAnswer fromFile(const QString& filePath);
    // The same for bytes; `source` names them in the error.
    static XmlAnswer fromBytes(const QByteArray& bytes, const QString& source);

    XmlElement root() const { return XmlElement(document_.documentElement()); }
    QString text(const QString& path) const { return root().text(path); }
    QList<XmlElement> children(const QString& path) const { return root().children(path); }

private:
    QDomDocument document_;
};
