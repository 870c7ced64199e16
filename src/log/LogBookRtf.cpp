#include "log/LogBook.h"

namespace {

// RTF colour table entry for a Windows colour value (red in the low byte).
QByteArray colourEntry(LogColour colour)
{
    const quint32 value = quint32(colour);
    return "\\red" + QByteArray::number(value & 0xFF) + "\\green" + QByteArray::number((value >> 8) & 0xFF)
        + "\\blue" + QByteArray::number((value >> 16) & 0xFF) + ';';
}

// RTF text of one line: ASCII as it is (control characters escaped), every
// other character as a \uN escape followed by its one-character fallback for
// readers without Unicode. The fallback is written as a hex escape (the code
// page's byte, or "?"), as Word does: a literal "?" right after \uN makes some
// readers drop the rest of the word.
QByteArray escaped(const QString& text)
{
    QByteArray out;
    for (const QChar ch : text) {
        const ushort code = ch.unicode();
        if (code == '\\' || code == '{' || code == '}') {
            out += '\\';
            out += char(code);
        } else if (code == '\t') {
            out += "\\tab ";
        } else if (code >= 0x20 && code < 0x80) {
            out += char(code);
        } else if (code < 0x20) {
            continue;
        } else {
            // Latin-1's upper half is the same in code page 1252 (ü, ´, ß...).
            const int fallback = code >= 0xA0 && code <= 0xFF ? code : '?';
            out += "\\u" + QByteArray::number(qint16(code)) + "\\'"
                + QByteArray::number(fallback, 16).rightJustified(2, '0');
        }
    }
    return out;
}

} // namespace

QByteArray LogBook::toRtf() const
{
    const QList<LogColour> palette{LogColour::Black, LogColour::Green, LogColour::Red, LogColour::Yellow};

    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n"
                     "{\\fonttbl{\\f0\\fnil Trajan Pro;}}\r\n"
                     "{\\colortbl ;";
    for (LogColour colour : palette)
        rtf += colourEntry(colour);
    rtf += "}\r\n\\viewkind4\\f0\\fs22\\b\\i\r\n";

    for (const Line& line : lines_) {
        const qsizetype index = palette.indexOf(line.colour) + 1; // entry 0 is the reader's default
        rtf += "\\cf" + QByteArray::number(index) + ' ' + escaped(line.text) + "\\par\r\n";
    }
    rtf += "}\r\n";
    return rtf;
}
